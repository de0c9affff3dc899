import { useCallback, useId, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { Dialog } from '../../../core/ui';
import { APPLE } from '../../../core/settings';
import { useStore } from '../../../core/state';
import type { Completion, Completions } from '../../formulas';
import { useDatabaseServices } from '../../frame';
import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import {
  applyCompletion,
  completesSomething,
  completionDoc,
  formulaHelp,
  formulaReference,
  insertAt,
  shownCompletions,
  wrapIndex,
  type TextEdit,
} from '../completion';
import { otherPropertyInfos, previewFormula } from '../preview';
import { CompletionList, optionId } from './CompletionList';
import { FormulaDoc } from './FormulaDoc';
import { FormulaField } from './FormulaField';
import { FormulaReference } from './FormulaReference';
import { FormulaStatusLine } from './FormulaStatusLine';
import '../../../assets/db-formulaEditor.css';

interface OpenList {
  readonly completions: Completions;
  readonly active: number;
}

/** The dialog that edits a formula property's expression, with live checking, a sample result and suggestions. */
export function FormulaEditor({ database, property, onClose }: { database: DatabaseRecord; property: PropertyRecord; onClose: () => void }) {
  const { dbs } = useDatabaseServices();
  const version = useStore(dbs);
  // The live records, so a rename or a new row elsewhere shows at once.
  const liveDatabase = dbs.database(database.id) ?? database;
  const liveProperty = liveDatabase.properties.find((p) => p.id === property.id) ?? property;
  const [text, setText] = useState(() => property.formula?.expression ?? '');
  const [list, setList] = useState<OpenList | null>(null);
  const field = useRef<HTMLTextAreaElement>(null);
  // Where the cursor goes after the next render; at first, after the stored expression.
  const pendingCursor = useRef<number | null>(text.length);
  const listId = useId();

  const infos = useMemo(() => otherPropertyInfos(liveDatabase, liveProperty), [liveDatabase, liveProperty]);
  const reference = useMemo(() => formulaReference(infos), [infos]);
  const preview = useMemo(
    () => previewFormula(dbs, liveDatabase, liveProperty, infos, text),
    // The version stands for the rows and values the sample reads.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [dbs, liveDatabase, liveProperty, infos, text, version],
  );

  useLayoutEffect(() => {
    const cursor = pendingCursor.current;
    if (cursor === null || !field.current) return;
    pendingCursor.current = null;
    field.current.focus();
    field.current.setSelectionRange(cursor, cursor);
    // Setting the selection does not scroll to it; the end of a long expression is where one types.
    if (cursor === field.current.value.length) field.current.scrollTop = field.current.scrollHeight;
  });

  const suggest = useCallback(
    (nextText: string, cursor: number, force: boolean) => {
      const completions = shownCompletions(nextText, cursor, infos);
      const show = force ? completions.items.length > 0 : completesSomething(completions, nextText);
      setList(show ? { completions, active: 0 } : null);
    },
    [infos],
  );

  const edit = (change: TextEdit) => {
    setText(change.text);
    pendingCursor.current = change.cursor;
  };

  const insert = (item: Completion) => {
    if (!list) return;
    const change = applyCompletion(text, list.completions, item);
    edit(change);
    // Inside a function's parentheses the next thing to type is an argument.
    if (item.kind === 'function') suggest(change.text, change.cursor, true);
    else setList(null);
  };

  const insertReference = (snippet: string) => {
    const el = field.current;
    edit(insertAt(text, el?.selectionStart ?? text.length, el?.selectionEnd ?? text.length, snippet));
    setList(null);
  };

  const save = () => {
    dbs.updateProperty(liveDatabase.id, liveProperty.id, { formula: { expression: text } });
    onClose();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    const mod = APPLE ? event.metaKey : event.ctrlKey;
    if (event.key === 'Enter' && mod) {
      event.preventDefault();
      save();
      return;
    }
    if (event.key === ' ' && event.ctrlKey) {
      event.preventDefault();
      suggest(text, event.currentTarget.selectionStart, true);
      return;
    }
    if (!list) return;
    const count = list.completions.items.length;
    const plain = !event.ctrlKey && !event.metaKey && !event.altKey && !event.shiftKey;
    if ((event.key === 'ArrowDown' || event.key === 'ArrowUp') && plain) {
      event.preventDefault();
      setList({ ...list, active: wrapIndex(list.active, event.key === 'ArrowDown' ? 1 : -1, count) });
    } else if ((event.key === 'Enter' || event.key === 'Tab') && plain) {
      event.preventDefault();
      const item = list.completions.items[list.active];
      if (item) insert(item);
    } else if (event.key === 'Escape') {
      // Only the list closes; the dialog stays.
      event.preventDefault();
      event.stopPropagation();
      setList(null);
    } else if (['ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown'].includes(event.key)) {
      setList(null);
    }
  };

  const status = preview.status;
  const active = list?.completions.items[list.active];
  return (
    <Dialog
      title={`Edit formula for ${liveProperty.name}`}
      className="fx-dialog"
      onClose={onClose}
    >
      <FormulaField
        text={text}
        error={status.kind === 'error' ? status.error.span : null}
        fieldRef={field}
        listId={list ? listId : undefined}
        activeId={list ? optionId(listId, list.active) : undefined}
        onInput={(next, cursor) => {
          setText(next);
          suggest(next, cursor, false);
        }}
        onKeyDown={onKeyDown}
        onMoved={() => setList(null)}
      />
      <FormulaStatusLine status={status} />
      <div className="fx-panes">
        <div className="fx-list">
          {list ? (
            <CompletionList
              id={listId}
              items={list.completions.items}
              active={list.active}
              onHover={(index) => setList({ ...list, active: index })}
              onPick={insert}
            />
          ) : (
            <FormulaReference
              sections={reference}
              onInsert={insertReference}
            />
          )}
        </div>
        <FormulaDoc
          doc={completionDoc(active)}
          help={formulaHelp(APPLE)}
        />
      </div>
      <div className="confirm-buttons">
        <button
          type="button"
          className="button"
          onClick={onClose}
        >
          Cancel
        </button>
        <button
          type="button"
          className="button is-primary"
          onClick={save}
        >
          Done
        </button>
      </div>
    </Dialog>
  );
}
