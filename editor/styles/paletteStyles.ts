import { paletteCss } from '../schema/palette';

const STYLE_ID = 'palette-colors';

/** Adds the palette's style sheet to the document once. */
export function installPaletteStyles(doc: Document): void {
  if (doc.getElementById(STYLE_ID)) return;
  const style = doc.createElement('style');
  style.id = STYLE_ID;
  style.textContent = paletteCss();
  doc.head.append(style);
}
