/** The switches of the page editor's larger features, each on once its feature is built. */
export interface EditorFeatures {
  /** Inline databases and linked views from the slash menu. */
  readonly databases: boolean;
  /** Comments on text and blocks, and the comments panel's button. */
  readonly comments: boolean;
  /** Mentions of pages, people and dates. */
  readonly mentions: boolean;
}

/**
 * What this build offers. A control whose feature is off is hidden rather than offered doing
 * nothing; the work that builds a feature flips its switch here.
 */
export const BUILT_FEATURES: EditorFeatures = Object.freeze({ databases: true, comments: true, mentions: true });
