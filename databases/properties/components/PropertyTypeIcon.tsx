import {
  AlignLeft, ArrowUpRight, AtSign, Calendar, CircleChevronDown, CircleDotDashed, CircleUser, Clock, Hash, Heading,
  History, KeyRound, Link, List, MousePointerClick, Paperclip, Phone, Search, Sigma, SquareCheck, User, UserPen,
  type LucideIcon,
} from 'lucide-react';
import type { PropertyType } from '../../values';

const ICONS: Readonly<Record<PropertyType, LucideIcon>> = {
  title: Heading,
  text: AlignLeft,
  number: Hash,
  select: CircleChevronDown,
  multi_select: List,
  status: CircleDotDashed,
  date: Calendar,
  person: User,
  files: Paperclip,
  checkbox: SquareCheck,
  url: Link,
  email: AtSign,
  phone: Phone,
  formula: Sigma,
  relation: ArrowUpRight,
  rollup: Search,
  created_time: Clock,
  created_by: CircleUser,
  last_edited_time: History,
  last_edited_by: UserPen,
  unique_id: KeyRound,
  button: MousePointerClick,
};

/** The icon of a property type, as column headers, property lists and the type picker show it. */
export function PropertyTypeIcon({ type, size = 14 }: { type: PropertyType; size?: number }) {
  const Icon = ICONS[type];
  return <Icon size={size} className="prop-type-icon" aria-hidden />;
}
