// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import type { PropertyRecord } from '../../values';
import { CellValue } from './CellValue';
import { CheckboxCell } from './CheckboxCell';
import { byLabel, click, databaseHarness } from '../../../tests/helpers/databaseHarness';

let harness: ReturnType<typeof databaseHarness>;
afterEach(() => harness.unmount());

function setUp(type: PropertyRecord['type'], config: Partial<PropertyRecord> = {}) {
  harness = databaseHarness();
  const { store } = harness;
  const db = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const property = store.addProperty(db.id, { type, name: 'Field', config });
  const rowId = store.addRow(db.id, { title: 'Write' });
  const draw = (value?: unknown) => {
    if (value !== undefined) store.setValue(rowId, property.id, value);
    const database = store.database(db.id)!;
    const prop = database.properties.find((p) => p.id === property.id)!;
    harness.render(<CellValue database={database} row={store.row(rowId)!} property={prop} computer={store.computer()} />);
    return harness.host;
  };
  return { store, db, property, rowId, draw };
}

describe('cell renderers', () => {
  it.each([
    ['url', 'example.com', 'example.com', 'https://example.com/'],
    ['url', 'https://kelp.test/a?b=1', 'kelp.test/a?b=1', 'https://kelp.test/a?b=1'],
    ['url', 'ftp://files.test/x', 'ftp://files.test/x', null],
    ['email', 'ada@example.com', 'ada@example.com', 'mailto:ada@example.com'],
    ['phone', '+1 (555) 010-9999', '+1 (555) 010-9999', 'tel:+15550109999'],
  ] as const)('a %s cell holding %j shows %j linking to %j', (kind, value, text, href) => {
    const host = setUp(kind).draw(value);
    expect(host.textContent).toBe(text);
    expect(host.querySelector('a')?.getAttribute('href') ?? null).toBe(href);
  });

  it('shows numbers in their format, with a bar or a ring filled to the fraction', () => {
    const { draw, store, db, property } = setUp('number', { number: { format: 'percent', showAs: 'bar' } });
    expect(draw(0.25).textContent).toBe('25%');
    expect((harness.host.querySelector('.db-progress-fill') as HTMLElement).style.width).toBe('25%');
    store.updateProperty(db.id, property.id, { number: { format: 'number', showAs: 'ring', divideBy: 10 } });
    draw(5);
    const ring = harness.host.querySelector('.db-ring-fill')!;
    const c = 2 * Math.PI * 7;
    expect(ring.getAttribute('strokeDasharray') ?? ring.getAttribute('stroke-dasharray')).toBe(`${0.5 * c} ${c}`);
    expect(ring.getAttribute('transform')).toBe('rotate(-90 9 9)');
  });

  it('draws options as coloured tags, statuses with the dot of their group, and skips deleted ones', () => {
    const { draw, store, db, property } = setUp('multi_select');
    const red = store.addOption(db.id, property.id, 'Red', { color: 'red' });
    const tags = draw([red.id, 'gone']).querySelectorAll('.db-tag');
    expect([...tags].map((t) => [t.className, t.textContent])).toEqual([['db-tag tag-red', 'Red']]);

    harness.unmount();
    const status = setUp('status');
    const doing = status.property.options![1]!;
    expect(status.draw(doing.id).querySelector('.db-status-dot')!.className).toBe('db-status-dot status-in_progress');
  });

  it('shows a date with its settings and a bell only for a real reminder', () => {
    const { draw } = setUp('date', { date: { format: 'iso', time: '24h' } });
    expect(draw({ start: '2026-03-01T14:05', end: '2026-03-02T09:00', reminder: 'none' }).textContent).toBe('2026-03-01 14:05 → 2026-03-02 09:00');
    expect(harness.host.querySelector('[aria-label="Has a reminder"]')).toBeNull();
    draw({ start: '2026-03-01', reminder: '1_day' });
    expect(byLabel('Has a reminder', harness.host)).toBeTruthy();
  });

  it('shows formula errors with a hidden prefix, dates in the formula’s date settings, and booleans as check boxes', () => {
    const { store, db, rowId } = setUp('text');
    const add = (expression: string, config: Partial<PropertyRecord> = {}) =>
      store.addProperty(db.id, { type: 'formula', name: expression, config: { formula: { expression }, ...config } });
    const shown = (property: PropertyRecord) => {
      const database = store.database(db.id)!;
      harness.render(<CellValue database={database} row={store.row(rowId)!} property={database.properties.find((p) => p.id === property.id)!} computer={store.computer()} />);
      return harness.host;
    };
    const broken = shown(add('1 +'));
    expect(broken.querySelector('.visually-hidden')!.textContent).toBe('Error: ');
    expect(broken.querySelector('.db-error')!.getAttribute('title')).toBe(broken.textContent!.slice('Error: '.length));
    expect(shown(add('dateAdd(parseDate("2026-03-01"), 1, "days")', { date: { format: 'iso' } })).textContent).toBe('2026-03-02');
    expect(byLabel('Checked', shown(add('true')))).toBeTruthy();
    expect(byLabel('Unchecked', shown(add('false')))).toBeTruthy();
    expect(shown(add('"plain"')).textContent).toBe('plain');
  });

  it('draws relations as page chips that open the page without activating the cell', () => {
    const { store, db, rowId } = setUp('text');
    const other = store.addRow(db.id, { title: '' });
    const relation = store.addProperty(db.id, { type: 'relation', name: 'Link', config: { relation: { databaseId: db.id, relatedPropertyId: null, limit: 'none' } } });
    store.setValue(rowId, relation.id, [other, 'missing']);
    const database = store.database(db.id)!;
    let activated = 0;
    harness.render(
      <div onClick={() => (activated += 1)}>
        <CellValue database={database} row={store.row(rowId)!} property={database.properties.find((p) => p.id === relation.id)!} computer={store.computer()} />
      </div>,
    );
    const chips = harness.host.querySelectorAll('a.db-page-chip');
    expect([...chips].map((a) => [a.getAttribute('href'), a.textContent])).toEqual([[`#/page/${other}`, 'Untitled']]);
    click(chips[0]!);
    expect([activated, harness.opens]).toEqual([0, [other]]);
  });

  it('draws people with their initial, and files as thumbnails or clips', async () => {
    const people = setUp('person');
    expect([...people.draw(['me', 'who']).querySelectorAll('.db-person')].map((p) => p.textContent)).toEqual(['YYou', 'UUnknown']);
    harness.unmount();
    const { draw } = setUp('files');
    draw([
      { src: 'local:a', name: 'Photo.JPG' },
      { src: 'https://x.test/r.pdf', name: 'r.pdf' },
    ]);
    await act(async () => {
      await new Promise((r) => setTimeout(r, 0));
    });
    expect(harness.host.querySelector('img')?.getAttribute('src')).toBe('blob:local:a');
    expect(harness.host.querySelector('.db-file.is-chip')?.textContent).toBe('r.pdf');
  });

  it('labels a checkbox by property and row, and writes true or nothing', () => {
    const { store, db, rowId } = setUp('text');
    const done = store.addProperty(db.id, { type: 'checkbox', name: 'Done' });
    const draw = () => harness.render(<CheckboxCell row={store.row(rowId)!} property={done} disabled={false} />);
    draw();
    click(byLabel('Done: Write'));
    expect(store.row(rowId)!.values[done.id]).toBe(true);
    draw();
    click(byLabel('Done: Write'));
    expect(store.row(rowId)!.values[done.id] ?? null).toBeNull();
  });
});
