import { afterEach, describe, expect, it } from 'vitest';
import { compareValues, setCollationLocale } from '../../databases/values';
import { SettingsStore } from '../settings';
import { memorySettingsStorage } from '../../tests/helpers';
import { followLocale } from './followLocale';

describe('followLocale', () => {
  afterEach(() => setCollationLocale(undefined));

  it('orders text in the locale chosen in the settings, live', () => {
    const settings = new SettingsStore(memorySettingsStorage());
    const stop = followLocale(settings);
    settings.update({ locale: 'sv-SE' });
    // Swedish sorts "ä" after "z"; German sorts it with "a".
    expect(compareValues('ä', 'z')).toBeGreaterThan(0);
    settings.update({ locale: 'de-DE' });
    expect(compareValues('ä', 'z')).toBeLessThan(0);
    stop();
  });
});
