import type { BuiltInTemplate } from './builtInTemplate';
import { HABITS, JOURNAL, MEETING_NOTES, PROJECTS, READING, ROADMAP, TASKS } from './databaseTemplates';
import { WEEKLY, WIKI } from './pageTemplates';

/** The built-in templates, in gallery order. */
export const BUILT_IN_TEMPLATES: readonly BuiltInTemplate[] = [MEETING_NOTES, WIKI, TASKS, ROADMAP, PROJECTS, JOURNAL, READING, HABITS, WEEKLY];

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
