export { BoardView } from './components/BoardView';
