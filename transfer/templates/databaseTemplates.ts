import type { BuiltInTemplate, TemplateHost } from './builtInTemplate';
import { appendContent, iconPage } from './builtInTemplate';
import { newId } from '../../core/ids';
import { dayPlus, templateDatabase, templateRow, templateView, type TemplateDatabase } from './databaseParts';
import { bullets, heading, pageBlock, paragraph, text, todos } from './templateBlocks';
import type { Block } from '../../core/blocks';

/** Makes a row template of the database with values, an icon and content, its default for "New". */
async function defaultTemplate(host: TemplateHost, db: TemplateDatabase, title: string, icon: string | null, values: Record<string, unknown>, blocks: Block[]): Promise<void> {
  const id = host.dbs.createTemplate(db.id, title);
  if (icon) host.store.updatePage(id, { icon }, { touch: false });
  for (const [name, value] of Object.entries(values)) host.dbs.setValue(id, db.prop(name).id, value);
  await appendContent(host, id, blocks);
  host.dbs.setDefaultTemplate(db.id, id);
}

/** "Meeting notes": meetings by date, with a meeting template. */
export const MEETING_NOTES: BuiltInTemplate = {
  id: 'meeting-notes',
  name: 'Meeting notes',
  icon: '🗓️',
  category: 'Work',
  description: 'One page per meeting with agenda, notes and action items, in a database you can browse by date or type.',
  includes: ['Meetings database (table and calendar)', 'A “Meeting” page template used by New', 'Date, type and attendee properties'],
  async build(host, parentId) {
    const db = templateDatabase(host, parentId, {
      name: 'Meetings',
      icon: '🗓️',
      layout: 'table',
      properties: [
        { name: 'Date', type: 'date' },
        { name: 'Type', type: 'select', options: ['Standup', '1:1', 'Planning', 'Retro', 'Customer'] },
        { name: 'Attendees', type: 'person' },
      ],
    });
    const date = db.prop('Date').id;
    host.dbs.updateView(db.id, db.view.id, { sorts: [{ propertyId: date, direction: 'desc' }] });
    templateView(host, db, 'calendar', 'Calendar', { dateProperty: date });
    await defaultTemplate(host, db, 'Meeting', '📝', { Date: { start: '@now' }, Attendees: ['@me'] }, [
      heading('Agenda'),
      bullets('', ''),
      heading('Notes'),
      paragraph(),
      heading('Action items'),
      todos(''),
    ]);
    const row = templateRow(host, db, 'Weekly planning', { Date: { start: dayPlus(host.now, 0, '10:00') }, Type: 'Planning', Attendees: [host.store.actor] }, '📝');
    await appendContent(host, row, [
      heading('Agenda'),
      bullets('Review last week', 'Priorities for this week'),
      heading('Notes'),
      paragraph(text('Decisions and context go here.')),
      heading('Action items'),
      todos('Share the plan with the team'),
    ]);
    return db.hostPageId;
  },
};

/** "Task tracker": a board by status with table, calendar and personal views. */
export const TASKS: BuiltInTemplate = {
  id: 'tasks',
  name: 'Task tracker',
  icon: '✅',
  category: 'Work',
  description: 'Track tasks from idea to done on a board, with priorities, owners and due dates.',
  includes: ['Board by status', 'Table, calendar and “My tasks” views', 'Priority, assignee and due date'],
  async build(host, parentId) {
    const db = templateDatabase(host, parentId, {
      name: 'Tasks',
      icon: '✅',
      layout: 'board',
      properties: [
        { name: 'Status', type: 'status' },
        { name: 'Priority', type: 'select', options: ['High', 'Medium', 'Low'] },
        { name: 'Assignee', type: 'person' },
        { name: 'Due', type: 'date' },
      ],
    });
    const [status, priority, assignee, due] = ['Status', 'Priority', 'Assignee', 'Due'].map((name) => db.prop(name).id) as [string, string, string, string];
    host.dbs.updateView(db.id, db.view.id, { visible: [priority, assignee, due] });
    templateView(host, db, 'table', 'All tasks', { visible: [status, priority, assignee, due] });
    templateView(host, db, 'calendar', 'Calendar', { dateProperty: due });
    templateView(host, db, 'table', 'My tasks', {
      visible: [status, priority, due],
      filter: { kind: 'group', id: 'root', op: 'and', items: [{ kind: 'rule', id: 'mine0001', propertyId: assignee, operator: 'contains', value: ['me'] }] },
      sorts: [{ propertyId: due, direction: 'asc' }],
    });
    const me = host.store.actor;
    templateRow(host, db, 'Write the project brief', { Status: 'Done', Priority: 'High', Assignee: [me], Due: { start: dayPlus(host.now, -2) } });
    templateRow(host, db, 'Design review', { Status: 'In progress', Priority: 'Medium', Assignee: [me], Due: { start: dayPlus(host.now, 1) } });
    templateRow(host, db, 'Plan the launch', { Status: 'Not started', Priority: 'Low', Due: { start: dayPlus(host.now, 7) } });
    return db.hostPageId;
  },
};

/** "Product roadmap": initiatives on a timeline and a board by quarter. */
export const ROADMAP: BuiltInTemplate = {
  id: 'roadmap',
  name: 'Product roadmap',
  icon: '🗺️',
  category: 'Planning',
  description: 'Plan initiatives on a timeline and see what ships each quarter.',
  includes: ['Timeline of initiatives', 'Board by quarter', 'Status, team and date range'],
  async build(host, parentId) {
    const db = templateDatabase(host, parentId, {
      name: 'Roadmap',
      icon: '🗺️',
      layout: 'timeline',
      properties: [
        { name: 'Dates', type: 'date' },
        { name: 'Status', type: 'status' },
        { name: 'Quarter', type: 'select', options: ['Q1', 'Q2', 'Q3', 'Q4'] },
        { name: 'Team', type: 'multi_select', options: ['Design', 'Engineering', 'Marketing'] },
      ],
    });
    const [dates, status, quarter, team] = ['Dates', 'Status', 'Quarter', 'Team'].map((name) => db.prop(name).id) as [string, string, string, string];
    host.dbs.updateView(db.id, db.view.id, { dateProperty: dates, timelineScale: 'month', showTable: true, visible: [status] });
    templateView(host, db, 'board', 'By quarter', { groupBy: { propertyId: quarter }, visible: [team, status] });
    templateView(host, db, 'table', 'Table', { visible: [dates, status, quarter, team] });
    const span = (from: number, to: number) => ({ start: dayPlus(host.now, from), end: dayPlus(host.now, to) });
    templateRow(host, db, 'New onboarding', { Dates: span(-10, 20), Status: 'In progress', Quarter: 'Q1', Team: ['Design', 'Engineering'] });
    templateRow(host, db, 'Mobile app', { Dates: span(15, 75), Status: 'Not started', Quarter: 'Q2', Team: ['Engineering'] });
    templateRow(host, db, 'Launch campaign', { Dates: span(60, 90), Status: 'Not started', Quarter: 'Q2', Team: ['Marketing'] });
    return db.hostPageId;
  },
};

/** "Journal": daily entries in a list and a calendar, with prompts. */
export const JOURNAL: BuiltInTemplate = {
  id: 'journal',
  name: 'Journal',
  icon: '📓',
  category: 'Personal',
  description: 'A private daily journal with prompts, moods and a calendar of entries.',
  includes: ['Journal database (list and calendar)', '“Daily entry” template with prompts', 'Mood and tags'],
  async build(host, parentId) {
    const db = templateDatabase(host, parentId, {
      name: 'Journal',
      icon: '📓',
      layout: 'list',
      properties: [
        { name: 'Date', type: 'date' },
        { name: 'Mood', type: 'select', options: ['😀 Great', '🙂 Good', '😐 Okay', '😞 Low'] },
        { name: 'Tags', type: 'multi_select', options: ['Work', 'Family', 'Health', 'Ideas'] },
      ],
    });
    const [date, mood] = ['Date', 'Mood'].map((name) => db.prop(name).id) as [string, string];
    host.dbs.updateView(db.id, db.view.id, { visible: [date, mood], sorts: [{ propertyId: date, direction: 'desc' }] });
    templateView(host, db, 'calendar', 'Calendar', { dateProperty: date });
    await defaultTemplate(host, db, 'Daily entry', '✍️', { Date: { start: '@today' } }, [
      heading('Three good things', 3),
      bullets('', '', ''),
      heading('What’s on my mind', 3),
      paragraph(),
      heading('Tomorrow I want to', 3),
      todos(''),
    ]);
    const row = templateRow(host, db, 'First entry', { Date: { start: dayPlus(host.now, 0) }, Mood: '🙂 Good', Tags: ['Ideas'] }, '✍️');
    await appendContent(host, row, [paragraph(text('Started a journal. New entries get the daily prompts automatically.'))]);
    return db.hostPageId;
  },
};

/** "Reading list": books, articles and podcasts in a gallery, a board and a table. */
export const READING: BuiltInTemplate = {
  id: 'reading',
  name: 'Reading list',
  icon: '📖',
  category: 'Personal',
  description: 'Books, articles and podcasts to get to, with ratings and notes for each.',
  includes: ['Gallery and board by status', 'Author, type, rating and link'],
  async build(host, parentId) {
    const db = templateDatabase(host, parentId, {
      name: 'Reading list',
      icon: '📖',
      layout: 'gallery',
      properties: [
        { name: 'Status', type: 'status', renames: { 'Not started': 'To read', 'In progress': 'Reading', Done: 'Finished' } },
        { name: 'Author', type: 'text' },
        { name: 'Type', type: 'select', options: ['Book', 'Article', 'Podcast', 'Video'] },
        { name: 'Rating', type: 'number', config: { number: { format: 'number', decimals: null, showAs: 'ring', divideBy: 5 } } },
        { name: 'Link', type: 'url' },
      ],
    });
    const [status, author, type, rating, link] = ['Status', 'Author', 'Type', 'Rating', 'Link'].map((name) => db.prop(name).id) as [string, string, string, string, string];
    host.dbs.updateView(db.id, db.view.id, { visible: [author, type, rating], cardPreview: 'cover' });
    templateView(host, db, 'board', 'By status', { groupBy: { propertyId: status }, visible: [author, type] });
    templateView(host, db, 'table', 'Table', { visible: [status, author, type, rating, link] });
    const finished = templateRow(host, db, 'The Hidden Life of Trees', { Status: 'Finished', Author: 'Peter Wohlleben', Type: 'Book', Rating: 5 }, '📕');
    const reading = templateRow(host, db, 'The Soul of a New Machine', { Status: 'Reading', Author: 'Tracy Kidder', Type: 'Book' }, '📗');
    host.store.updatePage(finished, { cover: 'gradient:1' }, { touch: false });
    host.store.updatePage(reading, { cover: 'gradient:3' }, { touch: false });
    templateRow(host, db, 'An article to read', { Status: 'To read', Type: 'Article' }, '📰');
    return db.hostPageId;
  },
};

/** "Projects & tasks": two databases linked both ways, progress rolled up, and a notice when a project is done. */
export const PROJECTS: BuiltInTemplate = {
  id: 'projects',
  name: 'Projects & tasks',
  icon: '🚀',
  category: 'Planning',
  description: 'Projects linked to their tasks, with progress rolled up automatically.',
  includes: [
    'Projects and Tasks databases linked by a two-way relation',
    'Progress rollup (percent of tasks done)',
    'Automation: finishing all tasks notifies you',
  ],
  async build(host, parentId) {
    const { dbs } = host;
    const home = iconPage(host, parentId, 'Projects & tasks', '🚀');
    const projects = templateDatabase(host, home, {
      name: 'Projects',
      icon: '🚀',
      layout: 'table',
      properties: [
        { name: 'Status', type: 'status' },
        { name: 'Owner', type: 'person' },
      ],
    });
    const tasks = templateDatabase(host, home, {
      name: 'Project tasks',
      icon: '☑️',
      layout: 'table',
      properties: [
        { name: 'Done', type: 'checkbox' },
        { name: 'Due', type: 'date' },
      ],
    });
    const relation = dbs.addProperty(projects.id, {
      type: 'relation',
      name: 'Tasks',
      config: { relation: { databaseId: tasks.id, relatedPropertyId: null, limit: 'none' } },
      twoWay: true,
    });
    const mirror = dbs.database(projects.id)!.properties.find((p) => p.id === relation.id)!.relation!.relatedPropertyId!;
    dbs.updateProperty(tasks.id, mirror, { name: 'Project' });
    const progress = dbs.addProperty(projects.id, {
      type: 'rollup',
      name: 'Progress',
      config: { rollup: { relationPropertyId: relation.id, targetPropertyId: tasks.prop('Done').id, fn: 'percent_checked' } },
    });
    const left = dbs.addProperty(projects.id, {
      type: 'formula',
      name: 'Tasks left',
      config: { formula: { expression: 'prop("Tasks").filter(not current.prop("Done")).length()' } },
    });
    const [status, owner] = [projects.prop('Status').id, projects.prop('Owner').id];
    dbs.updateView(projects.id, projects.view.id, { visible: [status, owner, relation.id, progress.id, left.id] });
    dbs.updateView(tasks.id, tasks.view.id, { visible: [tasks.prop('Done').id, mirror, tasks.prop('Due').id] });
    const project = templateRow(host, projects, 'Website refresh', { Status: 'In progress', Owner: [host.store.actor] }, '🌐');
    const taskRows = [
      templateRow(host, tasks, 'Audit current pages', { Done: true, Due: { start: dayPlus(host.now, -3) } }),
      templateRow(host, tasks, 'New homepage design', { Due: { start: dayPlus(host.now, 4) } }),
      templateRow(host, tasks, 'Publish', { Due: { start: dayPlus(host.now, 10) } }),
    ];
    dbs.setValue(project, relation.id, taskRows);
    dbs.saveAutomation(projects.id, {
      id: newId('automation'),
      name: 'Tell me when a project is complete',
      enabled: true,
      trigger: { type: 'property_changed', propertyId: status, to: { operator: 'status_group_is', value: ['complete'] } },
      actions: [{ type: 'notify', message: '🎉 {{Name}} is complete' }],
    });
    await appendContent(host, home, [
      paragraph(text('Projects link to their tasks; progress fills in as tasks are checked off.')),
      pageBlock(projects.hostPageId),
      pageBlock(tasks.hostPageId),
    ]);
    return home;
  },
};

/** "Habit tracker": a row a day with habit checkboxes, a score and a chart of it. */
export const HABITS: BuiltInTemplate = {
  id: 'habits',
  name: 'Habit tracker',
  icon: '🌱',
  category: 'Personal',
  description: 'Tick off daily habits and watch your score add up.',
  includes: ['Daily rows with habit checkboxes', 'Score formula', 'Chart of your score by week'],
  async build(host, parentId) {
    const db = templateDatabase(host, parentId, {
      name: 'Habits',
      icon: '🌱',
      layout: 'table',
      properties: [
        { name: 'Date', type: 'date' },
        { name: 'Exercise', type: 'checkbox' },
        { name: 'Read', type: 'checkbox' },
        { name: 'Meditate', type: 'checkbox' },
        { name: 'Score', type: 'formula', config: { formula: { expression: '[prop("Exercise"), prop("Read"), prop("Meditate")].filter(current).length()' } } },
      ],
    });
    const [date, exercise, read, meditate, score] = ['Date', 'Exercise', 'Read', 'Meditate', 'Score'].map((name) => db.prop(name).id) as [string, string, string, string, string];
    host.dbs.updateView(db.id, db.view.id, {
      sorts: [{ propertyId: date, direction: 'desc' }],
      calcs: { [exercise]: 'percent_checked', [read]: 'percent_checked', [meditate]: 'percent_checked', [score]: 'average' },
    });
    const today = host.dbs.createTemplate(db.id, 'Today');
    host.dbs.setValue(today, date, { start: '@today' });
    host.dbs.setDefaultTemplate(db.id, today);
    templateView(host, db, 'chart', 'Score', {
      chart: { kind: 'line', xProperty: date, y: { fn: 'sum', propertyId: score }, sort: 'x_asc', showLabels: true, showLegend: false, color: 'green', groupProperty: null },
    });
    for (let n = 6; n >= 0; n--) {
      const day = new Date(host.now);
      day.setDate(day.getDate() - n);
      templateRow(host, db, day.toLocaleDateString(host.locale, { weekday: 'long' }), {
        Date: { start: dayPlus(host.now, -n) },
        Exercise: n % 2 === 0,
        Read: n % 3 !== 0,
        Meditate: n < 3,
      });
    }
    return db.hostPageId;
  },
};
