import type { ComponentType } from 'react';

/** What the intro module offers: the sequence, told when it has faded out. */
export interface IntroModule {
  readonly Intro: ComponentType<{ onDone: () => void }>;
}

/**
 * Loads the intro on demand, or null when this build has none; without it the intro
 * never plays and start-up goes straight to the start page.
 */
export const loadIntro: (() => Promise<IntroModule>) | null = null;
