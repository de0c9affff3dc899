/** A group's heading text: its colour tag when it has a colour, else its plain label. */
export function GroupLabel({ label, color }: { label: string; color?: string | undefined }) {
  if (color) return <span className={`db-tag tag-${color}`}>{label}</span>;
  return <span className="db-group-label">{label}</span>;
}
