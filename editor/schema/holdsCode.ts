import type { Node as PmNode } from '@tiptap/pm/model';

/** Whether a node holds code (its node type says so), where typing rules, menus and rich paste stay out. */
export function holdsCode(node: PmNode): boolean {
  return node.type.spec.code === true;
}
