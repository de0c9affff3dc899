import { useState, type MouseEvent, type ReactNode } from 'react';
import { ArrowUpRight, Paperclip, X } from 'lucide-react';
import { isImageName } from '../../layouts';
import type { FileRecord } from '../../values';
import { avatarLetter } from '../cellText';
import { useDatabaseServices } from '../../frame';
import { useHeldFile } from './useHeldFile';

/** Keeps a click on a chip, link or button inside a cell from activating the cell. */
export function stopCell(event: MouseEvent): void {
  event.stopPropagation();
}

/** An option name in a pill of its colour; with `onRemove`, a "×" button takes it off. */
export function Tag({ name, color, onRemove, children }: { name: string; color: string; onRemove?: () => void; children?: ReactNode }) {
  return (
    <span className={`db-tag tag-${color || 'default'}`}>
      {children}
      <span className="db-tag-name">{name}</span>
      {onRemove && (
        <button
          type="button"
          className="db-tag-remove"
          aria-label={`Remove ${name}`}
          onMouseDown={(e) => e.preventDefault()}
          onClick={(e) => {
            stopCell(e);
            onRemove();
          }}
        >
          <X size={12} aria-hidden />
        </button>
      )}
    </span>
  );
}

/** A link to a row's page with a small arrow and its title. */
export function PageChip({ id, title }: { id: string; title: string }) {
  const { openPage } = useDatabaseServices();
  return (
    <a
      className="db-page-chip"
      href={`#/page/${id}`}
      onClick={(e) => {
        stopCell(e);
        e.preventDefault();
        openPage(id);
      }}
    >
      <ArrowUpRight size={12} aria-hidden className="db-page-chip-icon" />
      <span className={title ? undefined : 'muted'}>{title || 'Untitled'}</span>
    </a>
  );
}

/** A round avatar with the name's first letter, and the name. */
export function PersonChip({ name }: { name: string }) {
  return (
    <span className="db-person">
      <span className="db-avatar" aria-hidden>
        {avatarLetter(name)}
      </span>
      <span className="db-person-name">{name}</span>
    </span>
  );
}

/** A file's thumbnail when it is an image that loads, else a clip icon, with the name unless `withName` is false. */
export function FileThumb({ file, size, withName = true }: { file: FileRecord; size: number; withName?: boolean }) {
  const image = isImageName(file.name);
  const url = useHeldFile(image ? file.src : null);
  const [failed, setFailed] = useState<string | null>(null);
  if (url && failed !== url) {
    return (
      <span className="db-file" title={file.name}>
        <img className="db-file-thumb" src={url} alt={file.name} width={size} height={size} onError={() => setFailed(url)} />
      </span>
    );
  }
  return (
    <span className="db-file is-chip" title={file.name}>
      <Paperclip size={12} aria-hidden />
      {withName && <span className="db-file-name">{file.name}</span>}
    </span>
  );
}
