export type { AutomationHost, RowEvent } from './AutomationHost';
export { substitute, webhookPayload } from './substitute';
export { perform } from './perform';
export { runAutomations, pressButton } from './runAutomations';
export {
  ACTION_LABELS,
  newAction,
  newAutomation,
  defaultActionValue,
  settableProperties,
  numberActionValue,
  triggerProperties,
  conditionChoices,
  type ConditionChoice,
} from './actionDrafts';
