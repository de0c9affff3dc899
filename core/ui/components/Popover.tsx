import { useRef, type ReactNode } from 'react';
import { useDismiss } from './useDismiss';

/** A titled pop-over under its anchor, closed by a press outside or Escape. */
export function Popover({
  label,
  className,
  onClose,
  children,
}: {
  label: string;
  className?: string;
  onClose: () => void;
  children: ReactNode;
}) {
  const ref = useRef<HTMLDivElement>(null);
  useDismiss(ref, onClose);
  return (
    <div ref={ref} className={className ? `popover ${className}` : 'popover'} role="dialog" aria-label={label}>
      {children}
    </div>
  );
}
