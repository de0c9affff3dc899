/** What the growth of a new link needs from the scene. */
export interface GrowthSource {
  /** The drawn path of a link, once it exists. */
  pathOf(id: string): SVGPathElement | undefined;
  /** The card element of an idea. */
  cardOf(id: string): HTMLElement | undefined;
  /** The ideas a drawn link joins. */
  endsOf(id: string): { a: string; b: string } | undefined;
}

const GROW_EASING = 'cubic-bezier(.3, .6, .2, 1)';
/** The impulse that follows a growing link starts this long after it and lasts this long. */
export const GROWTH_IMPULSE = { delay: 300, dur: 520 } as const;
const CARD_FLASH = 650;

/**
 * A new link draws itself in from its source, and when the impulse sent along it arrives the
 * target card flashes. A link asked for before it is drawn grows once its path exists.
 */
export class LinkGrowth {
  private readonly pending = new Map<string, { dur: number; asked: number }>();
  private readonly timers = new Set<ReturnType<typeof setTimeout>>();

  /** Asks for a link to grow over `dur` milliseconds. */
  grow(id: string, dur: number, now: number): void {
    this.pending.set(id, { dur, asked: now });
  }

  /** Whether a link is still waiting for its path. */
  get waiting(): boolean {
    return this.pending.size > 0;
  }

  /** Starts the growth of every waiting link whose path now exists; gives up after two seconds. */
  frame(source: GrowthSource, now: number): void {
    for (const [id, { dur, asked }] of this.pending) {
      const path = source.pathOf(id);
      if (!path) {
        if (now - asked > 2000) this.pending.delete(id);
        continue;
      }
      this.pending.delete(id);
      path.setAttribute('pathLength', '1');
      path.style.strokeDasharray = '1 1';
      const animation = path.animate([{ strokeDashoffset: 1 }, { strokeDashoffset: 0 }], { duration: dur, easing: GROW_EASING });
      const done = () => {
        path.removeAttribute('pathLength');
        path.style.strokeDasharray = '';
      };
      animation.onfinish = done;
      animation.oncancel = done;
      const target = source.endsOf(id)?.b;
      if (target !== undefined) this.later(GROWTH_IMPULSE.delay + GROWTH_IMPULSE.dur - (now - asked), () => this.flashCard(source, target));
    }
  }

  private flashCard(source: GrowthSource, id: string): void {
    const card = source.cardOf(id);
    if (!card) return;
    card.classList.add('flash');
    this.later(CARD_FLASH, () => card.classList.remove('flash'));
  }

  private later(ms: number, fn: () => void): void {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      fn();
    }, Math.max(0, ms));
    this.timers.add(timer);
  }

  /** Stops every pending growth and flash. */
  dispose(): void {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
    this.pending.clear();
  }
}
