/** The home greeting for a local hour, with the user's name unless it is the default "You". */
export function greeting(hour: number, name: string): string {
  const base = hour < 5 ? 'Good evening' : hour < 12 ? 'Good morning' : hour < 18 ? 'Good afternoon' : 'Good evening';
  return name && name !== 'You' ? `${base}, ${name}` : base;
}
