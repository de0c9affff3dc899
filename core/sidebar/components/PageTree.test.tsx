// @vitest-environment jsdom
import { Profiler, act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, expect, it } from 'vitest';
import { AppController } from '../../app';
import { AppContext } from '../../app/components/AppContext';
import { ServicesContext } from '../../services';
import { memoryPersistence, testServices } from '../../../tests/helpers';
import { PageTree } from './PageTree';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | null = null;
afterEach(() => {
  act(() => root?.unmount());
  root = null;
});

it('draws the tree once per workspace change, and not at all for a change it does not show', async () => {
  const services = testServices();
  const app = await AppController.open(services, memoryPersistence());
  let commits = 0;
  root = createRoot(document.createElement('div'));
  act(() =>
    root!.render(
      <ServicesContext.Provider value={services}>
        <AppContext.Provider value={app}>
          <Profiler id="tree" onRender={() => (commits += 1)}>
            <PageTree activeId={null} />
          </Profiler>
        </AppContext.Provider>
      </ServicesContext.Provider>,
    ),
  );
  commits = 0;
  act(() => void app.createPage(null, 'Fresh'));
  expect(commits).toBe(1);
  act(() => services.settings.update({ name: 'Ada' }));
  expect(commits).toBe(1);
});
