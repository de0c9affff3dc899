/** The text after the last "." of a path's last segment, in lower case; "" when it has none. */
export function extension(path: string): string {
  const name = baseName(path);
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
}

/** The path with the last segment's last dot and what follows it removed. */
export function withoutExtension(path: string): string {
  const slash = path.lastIndexOf('/');
  const dot = path.lastIndexOf('.');
  return dot > slash ? path.slice(0, dot) : path;
}

/** Every segment but the last, joined by "/"; "" at the top. */
export function folderOf(path: string): string {
  const slash = path.lastIndexOf('/');
  return slash < 0 ? '' : path.slice(0, slash);
}

/** The last segment of a path. */
export function baseName(path: string): string {
  return path.slice(path.lastIndexOf('/') + 1);
}

function decoded(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

// Exports of other tools append " " and a 32-digit hexadecimal id to every file and folder name.
const EXPORT_ID = / +[0-9a-f]{32}$/i;

/** A title made from a file or folder name: decoded, without an exporter's id or "_all" suffix. */
export function cleanName(name: string): string {
  return decoded(name).replace(EXPORT_ID, '').replace(/_all$/, '').trim();
}

/** A link target resolved against a folder: query and fragment dropped, decoded, "." and ".." applied. */
export function resolvePath(target: string, folder: string): string {
  const bare = target.replace(/[?#][\s\S]*$/, '');
  const segments: string[] = [];
  for (const segment of [...folder.split('/'), ...decoded(bare).split('/')]) {
    if (segment === '' || segment === '.') continue;
    if (segment === '..') segments.pop();
    else segments.push(segment);
  }
  return segments.join('/');
}

const KINDS: Readonly<Record<string, 'image' | 'video' | 'audio'>> = {
  png: 'image', jpg: 'image', jpeg: 'image', gif: 'image', webp: 'image', svg: 'image', avif: 'image', bmp: 'image',
  mp4: 'video', webm: 'video', mov: 'video', m4v: 'video',
  mp3: 'audio', wav: 'audio', ogg: 'audio', m4a: 'audio', flac: 'audio',
};

/** The media kind an attachment is shown as, by its name's extension. */
export function fileKind(name: string): 'image' | 'video' | 'audio' | 'file' {
  const ext = extension(name);
  return Object.hasOwn(KINDS, ext) ? (KINDS[ext] as 'image' | 'video' | 'audio') : 'file';
}
