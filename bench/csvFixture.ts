/** A generated CSV text of about the given size, with a column of each kind the importer infers. */
export function generatedCsv(targetBytes: number): string {
  const header = 'Name,Amount,Price,Due,Done,Tags,Status,Email,Site,Notes\n';
  const statuses = ['Not started', 'In progress', 'Done'];
  const tags = ['red', 'green', 'blue', 'amber', 'slate'];
  const parts: string[] = [header];
  let bytes = header.length;
  for (let i = 0; bytes < targetBytes; i++) {
    const day = String((i % 28) + 1).padStart(2, '0');
    const line = [
      `Task ${i}`,
      String((i * 37) % 1000),
      `"$${((i * 13) % 5000).toLocaleString('en-US')}.${String(i % 100).padStart(2, '0')}"`,
      i % 7 === 0 ? `2026-03-${day} → 2026-04-${day}` : `${(i % 12) + 1}/${day}/2026`,
      i % 3 === 0 ? 'yes' : 'no',
      `"${tags[i % 5]}, ${tags[(i + 2) % 5]}"`,
      statuses[i % 3],
      `user${i % 500}@example.com`,
      `https://example.com/p/${i}`,
      i % 10 === 0 ? `"said ""hi""\nthen left"` : 'plain note',
    ].join(',');
    parts.push(line, '\r\n');
    bytes += line.length + 2;
  }
  return parts.join('');
}

/**
 * A generated CSV text of about the given size with 20 columns, including the kinds that must
 * stay text: person names written "Last, First", free notes with commas and long codes.
 */
export function wideCsv(targetBytes: number): string {
  const header = 'Name,Amount,Price,Due,Done,Tags,Status,Email,Site,Notes,Owner,Code,Share,Start,City,Rating,Flag,Memo,Count,Link\n';
  const statuses = ['Not started', 'In progress', 'Done'];
  const tags = ['red', 'green', 'blue', 'amber', 'slate'];
  const last = ['Smith', 'Jones', 'García', 'Nguyen', 'Müller', 'Okafor', 'Kim', 'Rossi'];
  const first = ['John', 'Ana', 'Wei', 'Fatima', 'Lars', 'Priya', 'Tomás', 'Yuki', 'Ola'];
  const cities = ['Lisbon', 'Osaka', 'Lagos', 'Quito', 'Oslo', 'Perth'];
  const notes = ['Called the client, no answer yet.', 'Sent the quote, they will decide next week', 'Met at the fair, wants a demo'];
  const parts: string[] = [header];
  let bytes = header.length;
  for (let i = 0; bytes < targetBytes; i++) {
    const day = String((i % 28) + 1).padStart(2, '0');
    const line = [
      `Task ${i}`,
      String((i * 37) % 1000),
      `"$${((i * 13) % 5000).toLocaleString('en-US')}.${String(i % 100).padStart(2, '0')}"`,
      i % 7 === 0 ? `2026-03-${day} → 2026-04-${day}` : `${(i % 12) + 1}/${day}/2026`,
      i % 3 === 0 ? 'yes' : 'no',
      `"${tags[i % 5]}, ${tags[(i + 2) % 5]}"`,
      statuses[i % 3],
      `user${i % 500}@example.com`,
      `https://example.com/p/${i}`,
      i % 10 === 0 ? `"said ""hi""\nthen left"` : 'plain note',
      `"${last[i % 8]}, ${first[(i * 5) % 9]}"`,
      `SKU-${String((i * 7919) % 20011).padStart(6, '0')}`,
      `${(i % 100) / 4}%`,
      `2026-0${(i % 9) + 1}-${day}`,
      cities[i % 6],
      String(i % 5 + 1),
      i % 4 === 0 ? '✓' : '',
      `"${notes[i % 3]}"`,
      String(i),
      `http://docs.example.org/a/${i % 977}?q=${i % 13}`,
    ].join(',');
    parts.push(line, '\r\n');
    bytes += line.length + 2;
  }
  return parts.join('');
}
