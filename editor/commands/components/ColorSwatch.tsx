/** A small "A" drawn in a palette colour, or on it for a background. */
export function ColorSwatch({ kind, name }: { readonly kind: 'text' | 'background'; readonly name: string }) {
  const style = kind === 'text' ? { color: `var(--color-${name}, inherit)` } : { background: `var(--bg-${name}, transparent)` };
  return (
    <span className="color-swatch" style={style} aria-hidden="true">
      A
    </span>
  );
}
