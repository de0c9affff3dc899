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
