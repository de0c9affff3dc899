const QUOTE = 0x22;
const COMMA = 0x2c;
const LF = 0x0a;
const CR = 0x0d;

function hasContent(record: readonly string[]): boolean {
  for (const field of record) if (field.trim() !== '') return true;
  return false;
}

/**
 * The records of a CSV text. Lenient rather than strict: a quote only opens a quoted field
 * at the field's start, text after a closing quote joins the field, an unclosed quote runs
 * to the end, and records with nothing but blank fields are dropped.
 */
export function parseCsvRecords(text: string): string[][] {
  const records: string[][] = [];
  const n = text.length;
  let i = text.charCodeAt(0) === 0xfeff ? 1 : 0;
  let record: string[] = [];
  let field = '';
  while (i < n) {
    const c = text.charCodeAt(i);
    if (c === QUOTE && field === '') {
      i += 1;
      for (;;) {
        const q = text.indexOf('"', i);
        if (q < 0) {
          field += text.slice(i);
          i = n;
          break;
        }
        field += text.slice(i, q);
        if (text.charCodeAt(q + 1) === QUOTE) {
          field += '"';
          i = q + 2;
        } else {
          i = q + 1;
          break;
        }
      }
    } else if (c === COMMA) {
      record.push(field);
      field = '';
      i += 1;
    } else if (c === LF || c === CR) {
      record.push(field);
      field = '';
      if (hasContent(record)) records.push(record);
      record = [];
      i += c === CR && text.charCodeAt(i + 1) === LF ? 2 : 1;
    } else {
      // A run of ordinary characters; a quote inside a field is one of them.
      let j = i + 1;
      while (j < n) {
        const d = text.charCodeAt(j);
        if (d === COMMA || d === LF || d === CR) break;
        j += 1;
      }
      field += text.slice(i, j);
      i = j;
    }
  }
  if (field !== '' || record.length > 0) {
    record.push(field);
    if (hasContent(record)) records.push(record);
  }
  return records;
}
