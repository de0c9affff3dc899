export { BUILT_IN_TEMPLATES, galleryGroups } from './gallery';
export type { BuiltInTemplate, TemplateHost } from './builtInTemplate';
