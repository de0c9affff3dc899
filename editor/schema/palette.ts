/** The colour names shared by block colours, text marks, select options, covers and exports, in menu order. */
export const COLOR_NAMES = [
  'default',
  'gray',
  'brown',
  'orange',
  'yellow',
  'green',
  'blue',
  'purple',
  'pink',
  'red',
] as const;

/** One palette colour name. */
export type ColorName = (typeof COLOR_NAMES)[number];

/** The light and dark text and background colours of one palette entry. */
export interface PaletteColor {
  readonly name: ColorName;
  readonly label: string;
  readonly text: { readonly light: string; readonly dark: string };
  readonly background: { readonly light: string; readonly dark: string };
}

const entry = (
  name: ColorName,
  label: string,
  textLight: string,
  textDark: string,
  bgLight: string,
  bgDark: string,
): PaletteColor =>
  Object.freeze({
    name,
    label,
    text: Object.freeze({ light: textLight, dark: textDark }),
    background: Object.freeze({ light: bgLight, dark: bgDark }),
  });

/** The palette, in menu order. */
export const PALETTE: readonly PaletteColor[] = Object.freeze([
  entry('default', 'Default', 'inherit', 'inherit', 'transparent', 'transparent'),
  entry('gray', 'Gray', '#787774', '#9b9b9b', '#f1f1ef', '#2f2f2f'),
  entry('brown', 'Brown', '#9f6b53', '#ba856f', '#f4eeee', '#4a3228'),
  entry('orange', 'Orange', '#d9730d', '#c77d48', '#fbecdd', '#5c3b23'),
  entry('yellow', 'Yellow', '#cb912f', '#ca9849', '#fbf3db', '#564328'),
  entry('green', 'Green', '#448361', '#529e72', '#edf3ec', '#243d30'),
  entry('blue', 'Blue', '#337ea9', '#5e87c9', '#e7f3f8', '#143a4e'),
  entry('purple', 'Purple', '#9065b0', '#9d68d3', 'rgba(244, 240, 247, .8)', '#3c2d49'),
  entry('pink', 'Pink', '#c14c8a', '#d15796', 'rgba(249, 238, 243, .8)', '#4e2c3c'),
  entry('red', 'Red', '#d44c47', '#df5452', '#fdebec', '#522e2a'),
]);

const NAMES: ReadonlySet<string> = new Set(COLOR_NAMES);

/** Whether a value is one of the palette's colour names. */
export function isColorName(value: unknown): value is ColorName {
  return typeof value === 'string' && NAMES.has(value);
}

/** The suffix that turns a colour name into a block background colour. */
export const BACKGROUND_SUFFIX = '_background';

/** A block colour: a colour name (text) or a colour name with "_background"; anything else is null. */
export function parseBlockColor(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const base = value.endsWith(BACKGROUND_SUFFIX) ? value.slice(0, -BACKGROUND_SUFFIX.length) : value;
  return isColorName(base) && base !== 'default' ? value : null;
}

/** The style sheet that defines the palette variables for both themes and the colour rules of blocks and marks. */
export function paletteCss(): string {
  const vars = (theme: 'light' | 'dark') =>
    PALETTE.filter((c) => c.name !== 'default')
      .map((c) => `--color-${c.name}:${c.text[theme]};--bg-${c.name}:${c.background[theme]};`)
      .join('');
  const rules = PALETTE.filter((c) => c.name !== 'default').map(
    ({ name }) =>
      `[data-blockcolor="${name}"],[data-color="${name}"]{color:var(--color-${name})}` +
      `[data-blockcolor="${name}${BACKGROUND_SUFFIX}"]{background:var(--bg-${name});border-radius:4px}` +
      // A list item's colour also fills the indent its bullet or number sits in; an outer shadow is
      // drawn only outside the item's box, so the two never overlap.
      `li:not([data-type="taskItem"])[data-blockcolor="${name}${BACKGROUND_SUFFIX}"]{box-shadow:-1.6em 0 0 var(--bg-${name})}` +
      // Items of one colour in a row make one block of colour, without notches where they meet.
      `li[data-blockcolor="${name}${BACKGROUND_SUFFIX}"]:has(+li[data-blockcolor="${name}${BACKGROUND_SUFFIX}"]){border-bottom-left-radius:0;border-bottom-right-radius:0}` +
      `li[data-blockcolor="${name}${BACKGROUND_SUFFIX}"]+li[data-blockcolor="${name}${BACKGROUND_SUFFIX}"]{border-top-left-radius:0;border-top-right-radius:0}` +
      `[data-bg="${name}"]{background:var(--bg-${name})}`,
  );
  return [
    `:root{${vars('light')}}`,
    `:root[data-theme='dark']{${vars('dark')}}`,
    ...rules,
    // A callout without a colour of its own is drawn on the gray background.
    `.callout:not([data-blockcolor]){background:var(--bg-gray);border-radius:4px}`,
  ].join('\n');
}
