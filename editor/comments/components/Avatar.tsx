import { memberColor } from '../records';

/** A member's round avatar: the first letter of the name on the member's colour. */
export function Avatar({ id, name }: { readonly id: string; readonly name: string }) {
  return (
    <span className="comment-avatar" style={{ background: memberColor(id) }} aria-hidden="true">
      {(name[0] ?? '?').toUpperCase()}
    </span>
  );
}
