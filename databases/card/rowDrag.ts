/** Which side of an item a pointer is on: "before" over its upper half, else "after". */
export function dropSide(pointerY: number, box: { readonly top: number; readonly height: number }): 'before' | 'after' {
  return pointerY < box.top + box.height / 2 ? 'before' : 'after';
}
