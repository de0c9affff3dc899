import { PALETTE } from '../editor/schema/palette';

// Purple and pink backgrounds are see-through in the app; a page on its own writes them opaque.
const OPAQUE: Readonly<Record<string, string>> = { purple: '#f4f0f7', pink: '#f9eef3' };

const colours = PALETTE.filter((colour) => colour.name !== 'default')
  .map(
    ({ name, text, background }) =>
      `.c-${name}{color:${text.light}}.bg-${name}{background:${OPAQUE[name] ?? background.light}}` +
      `.block-${name}{color:${text.light}}.block-${name}_background{background:${OPAQUE[name] ?? background.light};border-radius:4px}`,
  )
  .join('');

/** The style sheet of an exported page: readable on its own and when printed. */
export const EXPORT_STYLE =
  'body{font:16px/1.6 -apple-system,BlinkMacSystemFont,"Segoe UI",Helvetica,Arial,sans-serif;color:#37352f;' +
  'max-width:760px;margin:40px auto;padding:0 24px}' +
  'h1{font-size:2.2em}h2{font-size:1.5em}h3{font-size:1.25em}' +
  'pre{background:#f7f6f3;padding:12px 16px;border-radius:6px;font:13px/1.5 ui-monospace,SFMono-Regular,Menlo,monospace;overflow:auto}' +
  'code{background:rgba(135,131,120,.15);border-radius:3px;padding:0 .2em}pre code{background:none;padding:0}' +
  'blockquote{border-left:3px solid currentColor;margin:0;padding-left:14px}' +
  '.callout{display:flex;gap:8px;background:#f1f1ef;border-radius:4px;padding:12px 16px}' +
  'table{border-collapse:collapse}th,td{border:1px solid #e3e2e0;padding:4px 8px;text-align:left;vertical-align:top}th{background:#f7f6f3}' +
  'img,video{max-width:100%}figure{margin:1em 0}figcaption{color:#787774;font-size:14px}' +
  '.columns{display:flex;gap:24px}.column{flex:1;min-width:0}' +
  'ul.tasks{list-style:none;padding-left:0}' +
  '.props{font-size:14px;color:#787774;margin-bottom:1em}.props td{border:none;padding:2px 12px 2px 0}' +
  colours +
  '@media print{body{margin:0;max-width:none}a{text-decoration:none}}';
