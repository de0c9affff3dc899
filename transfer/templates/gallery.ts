import type { BuiltInTemplate } from './builtInTemplate';
import { WEEKLY, WIKI } from './pageTemplates';

/** The built-in templates, in gallery order. */
export const BUILT_IN_TEMPLATES: readonly BuiltInTemplate[] = [WIKI, WEEKLY];

/** The templates under their category titles, the categories in order of first appearance. */
export function galleryGroups(templates: readonly BuiltInTemplate[]): { category: string; templates: BuiltInTemplate[] }[] {
  const groups = new Map<string, BuiltInTemplate[]>();
  for (const template of templates) {
    const group = groups.get(template.category);
    if (group) group.push(template);
    else groups.set(template.category, [template]);
  }
  return [...groups].map(([category, list]) => ({ category, templates: list }));
}
