import type { CompletionDoc } from '../completion';

/** The documentation beside the list: the highlighted suggestion's, or the help text. */
export function FormulaDoc({ doc, help }: { doc: CompletionDoc; help: string }) {
  switch (doc.kind) {
    case 'function':
      return (
        <div className="fx-doc">
          <code className="fx-doc-signature">{doc.signature}</code>
          <p>{doc.description}</p>
          <h3 className="fx-doc-heading">Example</h3>
          <code className="fx-doc-example">{doc.example}</code>
        </div>
      );
    case 'property':
      return (
        <div className="fx-doc">
          <code className="fx-doc-signature">{doc.usage}</code>
          <p>{doc.detail}</p>
        </div>
      );
    case 'help':
      return (
        <div className="fx-doc">
          <p className="fx-doc-help">{help}</p>
        </div>
      );
    default: {
      const never: never = doc;
      return never;
    }
  }
}
