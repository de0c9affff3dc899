export { TimelineView } from './components/TimelineView';
