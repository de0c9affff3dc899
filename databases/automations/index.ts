export type { AutomationHost, RowEvent } from './AutomationHost';
export { substitute, webhookPayload } from './substitute';
export { perform } from './perform';
export { runAutomations, pressButton } from './runAutomations';
