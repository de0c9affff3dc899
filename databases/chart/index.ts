export { ChartView } from './components/ChartView';
export { ChartSettings } from './components/ChartSettings';
