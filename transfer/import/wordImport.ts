import { appendHtml } from './appendHtml';
import type { ImportContext } from './ImportContext';
import { baseName, withoutExtension } from './importPaths';
import { rewriteResources } from './rewriteResources';

function imageName(contentType: string): string {
  const subtype = contentType.split('/')[1]?.split(/[;+]/)[0] ?? '';
  return `image.${subtype === 'jpeg' ? 'jpg' : subtype || 'png'}`;
}

/** Makes one page per gathered Word document, right under the import's parent, its images stored as files. */
export async function importWordFiles(context: ImportContext): Promise<void> {
  const paths = context.paths('docx');
  if (paths.length === 0) return;
  // The converter is large and only Word imports need it.
  const { default: mammoth } = await import('mammoth');
  const { store, files } = context.workspace;
  for (const [done, path] of paths.entries()) {
    const bytes = context.vfs.get(path) as Uint8Array;
    const name = baseName(path);
    const convertImage = mammoth.images.imgElement(async (image) => {
      const stored = await files.storeBytes(new Uint8Array(await image.readAsArrayBuffer()), imageName(image.contentType), image.contentType);
      context.stats.files++;
      return { src: stored.src };
    });
    let result: Awaited<ReturnType<typeof mammoth.convertToHtml>>;
    try {
      const arrayBuffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer;
      // A document may point at files outside itself; an import reads nothing but what it was given.
      // The browser build reads the bytes as `arrayBuffer`, the one tests run under Node as `buffer`.
      const input = { arrayBuffer, buffer: bytes } as unknown as { arrayBuffer: ArrayBuffer };
      result = await mammoth.convertToHtml(input, { convertImage, externalFileAccess: false });
    } catch {
      throw new Error(`${name} isn't a valid Word document.`);
    }
    for (const message of result.messages) context.warn(`${name}: ${message.message}`);
    const page = store.createPage({ parentId: context.parentId, title: withoutExtension(name) });
    context.stats.pages++;
    context.stats.rootIds.push(page.id);
    await appendHtml(context, page.id, await rewriteResources(context, result.value, ''));
    await context.step(done + 1, paths.length);
  }
}
