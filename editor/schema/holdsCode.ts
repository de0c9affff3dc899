import type { Node as PmNode } from '@tiptap/pm/model';

/**
 * Whether a node holds code, where typing rules, menus and rich paste stay out. Code nodes keep
 * their whitespace ("pre"); no other node of this schema asks for that.
 */
export function holdsCode(node: PmNode): boolean {
  return node.type.whitespace === 'pre';
}
