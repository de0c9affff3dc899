import { describe, expect, it } from 'vitest';
import { exportText, type PropertyRecord, type RowRecord, type ValueSource } from '../values';
import { csvExportText, guardSpreadsheetText } from './index';

describe('guardSpreadsheetText', () => {
  it.each([
    ['=HYPERLINK("http://x.example","click")', `'=HYPERLINK("http://x.example","click")`],
    ['+1+cmd|/C calc', "'+1+cmd|/C calc"],
    ['-2+3', "'-2+3"],
    ['@SUM(A1)', "'@SUM(A1)"],
    ['\t=1', "'\t=1"],
    ['\r=1', "'\r=1"],
    ['-∞', "'-∞"],
    ['-12.5', '-12.5'],
    ['-$1,234.50', '-$1,234.50'],
    ['+5%', '+5%'],
    ['a=b', 'a=b'],
    [' =1', ' =1'],
    ['', ''],
  ])('%j', (text, guarded) => {
    expect(guardSpreadsheetText(text)).toBe(guarded);
  });
});

describe('csvExportText', () => {
  it('guards what exportText gives, which itself stays plain', () => {
    const row = { id: 'r', title: '=1+1', values: {} } as unknown as RowRecord;
    const title = { id: 'title', name: 'Name', type: 'title', order: 'a0' } as PropertyRecord;
    const source: ValueSource = { value: () => null };
    expect(csvExportText(source, row, title)).toBe("'=1+1");
    expect(exportText(source, row, title)).toBe('=1+1');
  });
});
