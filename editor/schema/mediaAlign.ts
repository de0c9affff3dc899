/** Where a picture narrower than the page sits; none means at the start of the line. */
export const MEDIA_ALIGNS = ['left', 'center', 'right'] as const;

/** One of the places a picture can sit. */
export type MediaAlign = (typeof MEDIA_ALIGNS)[number];

/** A stored alignment when it is one of the known ones, else null. */
export function mediaAlign(raw: unknown): MediaAlign | null {
  return typeof raw === 'string' && (MEDIA_ALIGNS as readonly string[]).includes(raw) ? (raw as MediaAlign) : null;
}
