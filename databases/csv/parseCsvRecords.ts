const QUOTE = 0x22;
const COMMA = 0x2c;
const LF = 0x0a;
const CR = 0x0d;

function hasContent(fields: readonly string[], count: number): boolean {
  for (let k = 0; k < count; k++) if ((fields[k] as string).trim() !== '') return true;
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
  // A record's fields gather in one reused array and are copied out at its end, so each
  // record is one array of its exact size rather than one grown field by field.
  const fields: string[] = [];
  let count = 0;
  let field = '';
  const endRecord = () => {
    if (hasContent(fields, count)) records.push(fields.slice(0, count));
    count = 0;
  };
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
      fields[count++] = field;
      field = '';
      i += 1;
    } else if (c === LF || c === CR) {
      fields[count++] = field;
      field = '';
      endRecord();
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
  if (field !== '' || count > 0) {
    fields[count++] = field;
    endRecord();
  }
  return records;
}
