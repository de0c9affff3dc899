export * from './formulaError';
export * from './tokenize';
export * from './syntax';
export * from './parse';
export * from './formulaType';
export * from './functionCatalog';
export { typeCheck, findByName, type PropertyInfo, type CheckResult } from './typeCheck';
export * from './analyse';
export { evaluateFormula, STEP_LIMIT, type EvaluationContext, type EvaluationResult } from './evaluate';
