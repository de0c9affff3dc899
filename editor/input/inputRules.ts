import { Extension, InputRule, PasteRule, markInputRule, markPasteRule, nodeInputRule, nodePasteRule, textblockTypeInputRule, wrappingInputRule } from '@tiptap/core';
import type { MarkType, NodeType, Schema } from '@tiptap/pm/model';
import { turnIntoOn } from '../commands';

/**
 * The Markdown-like typing patterns of block rules; each matches the whole text typed so far in a
 * block. Enter also runs the rules, with a newline as the typed text: only the code fence takes
 * one, so "-" and Enter stays a line of its own rather than becoming a list.
 */
export const BLOCK_PATTERNS = {
  heading: /^(#{1,3}) $/,
  bullet: /^ *[-+*] $/,
  numbered: /^(\d+)\. $/,
  todo: /^ *\[( |x)?\] $/,
  toggle: /^ *> $/,
  quote: /^ *["“] $/,
  code: /^```([A-Za-z0-9+#-]*)[ \n]$/,
  divider: /^(?:---|—-|___ |\*\*\* )$/,
  blockMath: /^\$\$\$([^$]+)\$\$\$$/,
} as const;

/**
 * Inline patterns: the last group is the marked text. Bold, italic and strikethrough open
 * at the start of a block or after whitespace and never hold their own marker character;
 * code does not open right after a backtick, an equation not right after a dollar sign.
 */
export const INLINE_PATTERNS = {
  boldStars: /(?:^|\s)(\*\*([^*]+)\*\*)$/,
  boldUnderscores: /(?:^|\s)(__([^_]+)__)$/,
  italicStar: /(?:^|\s)(\*([^*]+)\*)$/,
  italicUnderscore: /(?:^|\s)(_([^_]+)_)$/,
  strike: /(?:^|\s)(~~([^~]+)~~)$/,
  code: /(?<!`)(`([^`]+)`)$/,
  math: /(?<!\$)(\$\$([^$]+)\$\$)$/,
} as const;

/** The same inline pattern anywhere in pasted text. */
function anywhere(pattern: RegExp): RegExp {
  return new RegExp(pattern.source.replace(/\$$/, ''), 'g');
}

function node(schema: Schema, name: string): NodeType {
  const type = schema.nodes[name];
  if (!type) throw new RangeError(`The schema has no node type ${name}`);
  return type;
}

function mark(schema: Schema, name: string): MarkType {
  const type = schema.marks[name];
  if (!type) throw new RangeError(`The schema has no mark ${name}`);
  return type;
}

/** A block rule that removes the typed text and turns the block into a toggle or wraps it. */
function turnRule(find: RegExp, kind: 'toggle'): InputRule {
  return new InputRule({
    find,
    handler: ({ state, range }) => {
      state.tr.delete(range.from, range.to);
      if (!turnIntoOn(state.tr, kind)) return null;
    },
  });
}

const INLINE_MARKS: readonly [keyof typeof INLINE_PATTERNS, string][] = [
  ['boldStars', 'bold'],
  ['boldUnderscores', 'bold'],
  ['italicStar', 'italic'],
  ['italicUnderscore', 'italic'],
  ['strike', 'strike'],
  ['code', 'code'],
];

/**
 * Markdown-like typing: block shortcuts at the start of a block and inline marks and
 * equations when their closing characters are typed or pasted. The editor turns off the
 * schema extensions' own rules, so these are the only ones.
 */
export const EditingInputRules = Extension.create({
  name: 'editingInputRules',
  addInputRules() {
    const { schema } = this.editor;
    return [
      textblockTypeInputRule({ find: BLOCK_PATTERNS.heading, type: node(schema, 'heading'), getAttributes: (match) => ({ level: match[1]?.length ?? 1 }) }),
      wrappingInputRule({ find: BLOCK_PATTERNS.bullet, type: node(schema, 'bulletList') }),
      wrappingInputRule({
        find: BLOCK_PATTERNS.numbered,
        type: node(schema, 'orderedList'),
        getAttributes: (match) => ({ start: Number(match[1]) }),
        // "3. " right below a list that ends at item 2 continues that list.
        joinPredicate: (match, list) => list.childCount + Number(list.attrs.start ?? 1) === Number(match[1]),
      }),
      wrappingInputRule({ find: BLOCK_PATTERNS.todo, type: node(schema, 'taskItem'), getAttributes: (match) => ({ checked: match[1] === 'x' }) }),
      turnRule(BLOCK_PATTERNS.toggle, 'toggle'),
      wrappingInputRule({ find: BLOCK_PATTERNS.quote, type: node(schema, 'blockquote') }),
      textblockTypeInputRule({
        find: BLOCK_PATTERNS.code,
        type: node(schema, 'codeBlock'),
        getAttributes: (match) => ({ language: match[1] || 'plaintext' }),
      }),
      new InputRule({
        find: BLOCK_PATTERNS.divider,
        handler: ({ state, range }) => {
          // The rule goes in before the block, which keeps what follows the typed dashes and the cursor.
          state.tr.delete(range.from, range.to);
          state.tr.insert(state.tr.doc.resolve(range.from).before(), node(schema, 'horizontalRule').create());
        },
      }),
      new InputRule({
        find: BLOCK_PATTERNS.blockMath,
        handler: ({ state, range, match }) => {
          const $from = state.doc.resolve(range.from);
          state.tr.replaceWith($from.before(), $from.after(), node(schema, 'blockMath').create({ latex: match[1] ?? '' }));
        },
      }),
      ...INLINE_MARKS.map(([pattern, name]) => markInputRule({ find: INLINE_PATTERNS[pattern], type: mark(schema, name) })),
      nodeInputRule({ find: INLINE_PATTERNS.math, type: node(schema, 'inlineMath'), getAttributes: (match) => ({ latex: match[2] ?? '' }) }),
    ];
  },
  addPasteRules() {
    const { schema } = this.editor;
    return [
      ...INLINE_MARKS.map(([pattern, name]) => markPasteRule({ find: anywhere(INLINE_PATTERNS[pattern]), type: mark(schema, name) })),
      nodePasteRule({ find: anywhere(INLINE_PATTERNS.math), type: node(schema, 'inlineMath'), getAttributes: (match) => ({ latex: match[2] ?? '' }) }),
    ] satisfies PasteRule[];
  },
});

/** The extensions whose typing and paste rules stay on: these rules, and the link extension's address detection. */
export const RULE_OWNERS = { input: ['editingInputRules'], paste: ['editingInputRules', 'link'] } as const;
