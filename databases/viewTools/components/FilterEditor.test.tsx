// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { FilterGroup, FilterNode, FilterRule } from '../../schema';
import { viewToolsFixture } from '../testing';
import { FilterEditor } from './FilterEditor';
import { renderTool } from './testing';

let cleanup: (() => void) | undefined;
afterEach(() => cleanup?.());

function open() {
  const f = viewToolsFixture();
  const ui = renderTool(f.store, f.dbId, f.view().id, (database, view) => <FilterEditor database={database} view={view} />);
  cleanup = ui.unmount;
  const filter = () => f.view().filter;
  return { f, ui, filter };
}

const shape = (node: FilterNode | null): unknown =>
  node === null ? null : node.kind === 'rule' ? node.propertyId : { op: node.op, items: node.items.map(shape) };

describe('the filter editor', () => {
  it('starts empty, adds rules on the title, and stores a root left without items as no filter', () => {
    const { f, ui, filter } = open();
    expect(ui.text()).toContain('No filters yet.');
    expect(ui.text()).not.toContain('Delete all filters');
    ui.click(ui.button('Add a rule'));
    const title = f.database().properties[0]!.id;
    expect(filter()).toMatchObject({ kind: 'group', id: 'root', op: 'and', items: [{ kind: 'rule', propertyId: title, operator: 'is' }] });
    expect(ui.find('.db-filter-join').textContent).toBe('Where');
    ui.click(ui.button('Remove rule'));
    expect(filter()).toBeNull();
  });

  it('builds A and (B or C) by turning a rule into a group, adding to it and choosing Or inside it', () => {
    const { f, ui, filter } = open();
    ui.click(ui.button('Add a rule'));
    ui.click(ui.button('Add a rule'));
    ui.choose(ui.labelled('Property', 1), f.prop('number').id);
    expect(document.activeElement).toBe(ui.labelled('Property', 1));
    ui.click(ui.button('Turn into a group', 1));
    expect(ui.container.querySelectorAll('.is-nested [aria-label="Turn into a group"]')).toHaveLength(0);
    ui.click(ui.button('Add a rule', 0));
    expect(document.activeElement).toBe(ui.labelled('Property', 2));
    ui.choose(ui.labelled<HTMLSelectElement>('Combine rules with', 1), 'or');
    const title = f.database().properties[0]!.id;
    expect(shape(filter())).toEqual({ op: 'and', items: [title, { op: 'or', items: [f.prop('number').id, title] }] });
    expect(ui.find('.is-nested').textContent).not.toContain('Add a group');
  });

  it('adds a group joined the other way, shows the third join as text, and deletes everything', () => {
    const { ui, filter } = open();
    ui.click(ui.button('Add a rule'));
    ui.click(ui.button('Add a rule'));
    ui.choose(ui.labelled('Combine rules with'), 'or');
    ui.click(ui.button('Add a group'));
    expect((filter()!.items[2] as FilterGroup).op).toBe('and');
    expect([...ui.container.querySelectorAll(':scope .db-filter-editor > .db-filter-group > .db-filter-line > .db-filter-join')].map((e) => e.textContent)).toEqual(['Where', 'AndOr', 'Or']);
    ui.click(ui.button('Remove group'));
    expect(filter()!.items).toHaveLength(2);
    ui.click(ui.button('Delete all filters'));
    expect(filter()).toBeNull();
  });

  it('never offers buttons, and a new property keeps the rule id but starts the rule afresh', () => {
    const { f, ui, filter } = open();
    ui.click(ui.button('Add a rule'));
    const options = [...ui.labelled<HTMLSelectElement>('Property').options].map((o) => o.textContent);
    expect(options).not.toContain('button');
    expect(options).toContain('files');
    const id = filter()!.items[0]!.id;
    ui.type(ui.labelled('Value for Name'), 'abc');
    ui.choose(ui.labelled('Property'), f.prop('checkbox').id);
    expect(filter()!.items[0]).toEqual({ kind: 'rule', id, propertyId: f.prop('checkbox').id, operator: 'is_checked' });
    expect(ui.container.querySelector('[aria-label="Value for checkbox"]')).toBeNull();
  });

  it('clears a status rule’s options when it switches to a group, and offers the groups', () => {
    const { f, ui, filter } = open();
    ui.click(ui.button('Add a rule'));
    ui.choose(ui.labelled('Property'), f.prop('status').id);
    const status = f.prop('status');
    ui.click(ui.container.querySelectorAll<HTMLInputElement>('[aria-label="Value for status"] input')[0]!);
    expect(filter()!.items[0]).toMatchObject({ operator: 'is', value: [status.options![0]!.id] });
    ui.choose(ui.labelled('Operator'), 'status_group_is');
    expect(filter()!.items[0]).not.toHaveProperty('value');
    const groups = ui.labelled<HTMLSelectElement>('Value for status');
    expect([...groups.options].map((o) => o.textContent)).toEqual(['Choose a group…', 'To-do', 'In progress', 'Complete']);
    ui.choose(groups, 'complete');
    expect(filter()!.items[0]).toMatchObject({ value: 'complete' });
  });

  it.each([
    ['number', (ui: Ui) => ui.type(ui.labelled('Value for number'), '12'), 12],
    ['number', (ui: Ui) => (ui.type(ui.labelled('Value for number'), '12'), ui.type(ui.labelled('Value for number'), '')), undefined],
    ['select', (ui: Ui) => ui.click(ui.container.querySelectorAll<HTMLInputElement>('[aria-label="Value for select"] input')[1]!), ['o2']],
    ['person', (ui: Ui) => ui.choose(ui.labelled('Value for person'), 'me'), ['me']],
    ['date', (ui: Ui) => ui.choose(ui.labelled('Value for date'), 'tomorrow'), { relative: 'tomorrow' }],
    ['date', (ui: Ui) => ui.choose(ui.labelled('Value for date'), 'exact'), { date: '2026-03-04' }],
    ['text', (ui: Ui) => ui.type(ui.labelled('Value for text'), 'x'), 'x'],
  ])('a %s rule stores what its value editor gives', (name, edit, value) => {
    const { f, ui, filter } = open();
    ui.click(ui.button('Add a rule'));
    ui.choose(ui.labelled('Property'), f.prop(name).id);
    edit(ui);
    expect((filter()!.items[0] as { value?: unknown }).value).toEqual(value);
  });

  it('changes a date rule from a day to a range, clearing the day, and edits an exact date', () => {
    const { f, ui, filter } = open();
    ui.click(ui.button('Add a rule'));
    ui.choose(ui.labelled('Property'), f.prop('date').id);
    ui.choose(ui.labelled('Value for date'), 'exact');
    ui.type(ui.labelled('Exact date'), '2026-05-01');
    expect(filter()!.items[0]).toMatchObject({ value: { date: '2026-05-01' } });
    ui.choose(ui.labelled('Operator'), 'is_within');
    expect(filter()!.items[0]).not.toHaveProperty('value');
    expect([...ui.labelled<HTMLSelectElement>('Value for date').options][0]!.textContent).toBe('Choose a range…');
  });

  it('shows no value editor for emptiness, checkboxes and files, and says when a select has no options', () => {
    const { f, ui } = open();
    ui.click(ui.button('Add a rule'));
    ui.choose(ui.labelled('Operator'), 'is_empty');
    expect(ui.container.querySelector('[aria-label="Value for Name"]')).toBeNull();
    ui.choose(ui.labelled('Property'), f.prop('files').id);
    expect(ui.container.querySelector('[aria-label="Value for files"]')).toBeNull();
    ui.choose(ui.labelled('Property'), f.prop('Tags').id);
    expect(ui.text()).toContain('No options yet');
  });

  it('shows a rule whose operator its kind no longer has as still to be chosen', () => {
    const { f, ui } = open();
    ui.click(ui.button('Add a rule'));
    const rule = f.view().filter!.items[0] as FilterRule;
    ui.act(() => f.store.updateView(f.dbId, f.view().id, { filter: { kind: 'group', id: 'root', op: 'and', items: [{ ...rule, operator: 'gt' }] } }));
    const operator = ui.labelled<HTMLSelectElement>('Operator');
    expect(operator.value).toBe('');
    expect(operator.selectedOptions[0]!.textContent).toBe('Choose…');
    ui.choose(operator, 'contains');
    expect(f.view().filter!.items[0]).toMatchObject({ operator: 'contains' });
  });
});

type Ui = ReturnType<typeof open>['ui'];
