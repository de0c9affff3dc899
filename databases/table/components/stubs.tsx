// A placeholder with the final signature, replaced as the table is built.
import type { LayoutProps } from '../../frame';

/** The table layout of a view. */
export function TableView(_: LayoutProps) {
  return null;
}
