import { Listeners } from '../../core/state';

/** View preferences shared by every map. */
export interface MapPrefs {
  readonly animation: boolean;
  readonly canvas: 'dark' | 'light' | 'app';
  readonly minimap: boolean;
  readonly panel: boolean;
  readonly texture: boolean;
}

const KEY = 'kelp.neuralMaps.prefs';
const DEFAULTS: MapPrefs = { animation: true, canvas: 'dark', minimap: true, panel: true, texture: false };

/** The map view preferences kept in local storage; every change reaches every open map. */
export class MapPrefsStore {
  private current: MapPrefs;
  private version = 0;
  private readonly listeners = new Listeners();

  constructor(private readonly storage: Pick<Storage, 'getItem' | 'setItem'> | null) {
    this.current = this.read();
  }

  private read(): MapPrefs {
    try {
      const stored = JSON.parse(this.storage?.getItem(KEY) ?? 'null') as unknown;
      return stored && typeof stored === 'object' && !Array.isArray(stored) ? { ...DEFAULTS, ...(stored as Partial<MapPrefs>) } : DEFAULTS;
    } catch {
      return DEFAULTS;
    }
  }

  /** The current preferences. */
  get(): MapPrefs {
    return this.current;
  }

  /** Changes some preferences; a storage failure leaves them changed for this run. */
  set(patch: Partial<MapPrefs>): void {
    this.current = { ...this.current, ...patch };
    try {
      this.storage?.setItem(KEY, JSON.stringify(this.current));
    } catch {
      // Private windows and full storage refuse writes; the choice still holds until the window closes.
    }
    this.version++;
    this.listeners.notify();
  }

  /** The change counter. */
  readonly getVersion = (): number => this.version;

  /** Adds a listener; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);
}

/** A file name made from a map title. */
export function safeFileName(title: string): string {
  const name = title.replace(/[\\/:*?"<>|]+/g, ' ').replace(/\s+/g, ' ').trim().slice(0, 80).trim();
  return name === '' ? 'Neural map' : name;
}
