import { appendContent, iconPage, type BuiltInTemplate } from './builtInTemplate';
import { bold, bullets, callout, columns, divider, heading, pageBlock, pageMention, paragraph, text, toc, todos, toggle } from './templateBlocks';

/** "Team wiki": a home page with four sections as sub-pages. */
export const WIKI: BuiltInTemplate = {
  id: 'wiki',
  name: 'Team wiki',
  icon: '📚',
  category: 'Work',
  description: 'A home for how your team works: onboarding, processes, tools and answers to common questions.',
  includes: ['Wiki home with table of contents', 'Getting started, How we work, Tools & access and FAQ pages'],
  async build(host, parentId) {
    const home = iconPage(host, parentId, 'Team wiki', '📚');
    const start = iconPage(host, home, 'Getting started', '👋');
    const how = iconPage(host, home, 'How we work', '🧭');
    const tools = iconPage(host, home, 'Tools & access', '🔑');
    const faq = iconPage(host, home, 'FAQ', '❓');
    await appendContent(host, home, [
      callout('📌', text('Everything the team needs to know, in one place. Start with '), pageMention(start, 'Getting started'), text('.')),
      toc(),
      heading('Sections'),
      ...[start, how, tools, faq].map(pageBlock),
    ]);
    await appendContent(host, start, [
      heading('Your first week'),
      todos('Read How we work', 'Get access to the tools you need', 'Meet your buddy'),
      heading('Who to ask'),
      paragraph(text('Add names and what they can help with.')),
    ]);
    await appendContent(host, how, [
      heading('Rituals'),
      bullets('Monday: planning', 'Daily: async check-in', 'Friday: demo'),
      heading('Decisions'),
      paragraph(text('Write decisions down where everyone can find them.')),
    ]);
    await appendContent(host, tools, [
      heading('Accounts'),
      bullets('Email', 'Chat', 'Code hosting'),
      callout('🔒', text('Never paste passwords into pages. Use your password manager.')),
    ]);
    await appendContent(host, faq, [
      toggle('How do I request time off?', paragraph(text('Describe the process here.'))),
      toggle('Where are the brand assets?', paragraph(text('Link to them here.'))),
    ]);
    return home;
  },
};

const day = (name: string) => [heading(name, 3), todos('')];

/** "Weekly plan": one page for the week, titled by today's date. */
export const WEEKLY: BuiltInTemplate = {
  id: 'weekly',
  name: 'Weekly plan',
  icon: '🗒️',
  category: 'Planning',
  description: 'A simple page to plan your week: priorities, day by day to-dos and a short review.',
  includes: ['Priorities', 'A to-do list for each weekday', 'End-of-week review'],
  async build(host, parentId) {
    const date = new Date(host.now).toLocaleDateString(host.locale, { month: 'long', day: 'numeric' });
    const page = iconPage(host, parentId, `Week of ${date}`, '🗒️');
    await appendContent(host, page, [
      callout('🎯', bold('Top 3 priorities')),
      todos('', '', ''),
      divider(),
      columns([...day('Monday'), ...day('Tuesday'), ...day('Wednesday')], [...day('Thursday'), ...day('Friday')]),
      divider(),
      heading('Review'),
      toggle('What went well?', paragraph()),
      toggle('What should change next week?', paragraph()),
    ]);
    return page;
  },
};
