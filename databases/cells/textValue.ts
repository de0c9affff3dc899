import { isEmail, normaliseLink, type PropertyType } from '../values';

/** The types edited in the text editor. */
export type TextType = 'title' | 'text' | 'url' | 'email' | 'phone';

/** Whether a type is edited in the text editor. */
export function isTextType(type: PropertyType): type is TextType {
  return type === 'title' || type === 'text' || type === 'url' || type === 'email' || type === 'phone';
}

/** The placeholder of the text editor for a type. */
export function textPlaceholder(type: TextType): string {
  switch (type) {
    case 'url':
      return 'Type or paste a link';
    case 'email':
      return 'name@example.com';
    case 'phone':
      return 'Phone number';
    default:
      return 'Empty';
  }
}

/** The text as typed into the editor: only the text type keeps line breaks. */
export function typedText(type: TextType, text: string): string {
  return type === 'text' ? text : text.replace(/[\r\n]+/g, '');
}

/** The warning under the text editor, or null; it never stops the value being saved. */
export function textWarning(type: TextType, text: string): string | null {
  const value = text.trim();
  if (value === '') return null;
  if (type === 'email' && !isEmail(value)) return "That doesn't look like an email address";
  if (type === 'url' && normaliseLink(value) === undefined) return 'Only web, mail and phone links can be opened';
  return null;
}

/** The text written on closing: the text type as typed, the others trimmed. */
export function textToStore(type: TextType, text: string): string {
  return type === 'text' ? text : text.trim();
}
