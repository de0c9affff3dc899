export { CalendarView } from './components/CalendarView';
