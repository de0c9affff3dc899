// eslint-disable-next-line no-control-regex -- control characters cannot stand in file names
const NOT_IN_FILE_NAMES = /[\\/:*?"<>|\u0000-\u001f]/g;

/** A file or folder name for a title: no path or reserved characters, no leading dots, at most 80 characters. */
export function fileName(title: string, fallback = 'Untitled'): string {
  const cleaned = [...title.replace(NOT_IN_FILE_NAMES, ' ').replace(/\s+/g, ' ').trim().replace(/^[.\s]+/, '')]
    .slice(0, 80)
    .join('')
    .trim();
  return cleaned === '' ? fallback : cleaned;
}
