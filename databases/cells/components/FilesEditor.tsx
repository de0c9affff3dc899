import { useRef, useState } from 'react';
import { Upload, X } from 'lucide-react';
import { asList, type FileRecord, type PropertyRecord, type RowRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import { fileFromLink, isFileRecord } from '../cellText';
import { FileThumb } from './Chips';

/** Lists a files value with Remove buttons, uploads files one by one and adds pasted links. */
export function FilesEditor({ row, property }: { row: RowRecord; property: PropertyRecord }) {
  const { dbs, files, toasts } = useDatabaseServices();
  const chooser = useRef<HTMLInputElement>(null);
  const [link, setLink] = useState('');
  const list = asList(row.values[property.id]).filter(isFileRecord);

  // Uploads finish one after another while the value may change meanwhile: always append to what is stored now.
  const append = (file: FileRecord) => {
    const current = asList(dbs.row(row.id)?.values[property.id]).filter(isFileRecord);
    dbs.setValue(row.id, property.id, [...current, file]);
  };
  const upload = async (chosen: readonly File[]) => {
    for (const file of chosen) {
      try {
        const saved = await files.uploadFile(file);
        append({ src: saved.src, name: saved.name, size: saved.size });
      } catch (error) {
        toasts.show(error instanceof Error && error.message ? error.message : "Couldn't save the file");
      }
    }
  };
  const remove = (index: number) => dbs.setValue(row.id, property.id, list.filter((_, i) => i !== index));

  return (
    <div className="db-editor-files">
      {list.length > 0 && (
        <div className="db-list">
          {list.map((file, i) => (
            <div key={`${i}:${file.src}`} className="db-file-line">
              <FileThumb file={file} size={28} withName={false} />
              <span className="db-list-label">{file.name}</span>
              <button type="button" className="db-list-action" aria-label={`Remove ${file.name}`} onClick={() => remove(i)}>
                <X size={14} aria-hidden />
              </button>
            </div>
          ))}
        </div>
      )}
      <div className="db-editor-section">
        <button type="button" className="db-text-button" onClick={() => chooser.current?.click()}>
          <Upload size={14} aria-hidden />
          Upload
        </button>
        <input
          ref={chooser}
          type="file"
          multiple
          hidden
          onChange={(e) => {
            const chosen = [...(e.target.files ?? [])];
            e.target.value = '';
            void upload(chosen);
          }}
        />
      </div>
      <form
        className="db-inline-form"
        aria-label="Paste a link to a file"
        onSubmit={(e) => {
          e.preventDefault();
          const file = fileFromLink(link);
          if (!file) {
            toasts.show('Enter a web link');
            return;
          }
          append(file);
          setLink('');
        }}
      >
        <input className="db-field" aria-label="Link to a file" placeholder="Paste a link to a file" value={link} autoFocus onChange={(e) => setLink(e.target.value)} />
        <button type="submit" className="db-button">
          Add
        </button>
      </form>
    </div>
  );
}
