/** A stand-in for a DOM element in tests without a browser: attributes, style, classes and children. */
export class FakeElement {
  readonly attributes = new Map<string, string>();
  readonly style: Record<string, string> & { setProperty(name: string, value: string): void; getPropertyValue(name: string): string } = Object.assign(Object.create(null) as Record<string, string>, {
    setProperty(this: Record<string, string>, name: string, value: string) {
      this[name] = value;
    },
    getPropertyValue(this: Record<string, string>, name: string) {
      return this[name] ?? '';
    },
  });
  readonly dataset: Record<string, string> = {};
  readonly children: FakeElement[] = [];
  /** Every attribute write, as "name=value", to count what a piece of drawing touched. */
  readonly writes: string[] = [];
  parent: FakeElement | null = null;
  textContent = '';
  offsetWidth = 0;
  offsetHeight = 0;
  clientWidth = 0;
  clientHeight = 0;
  ownerSVGElement: FakeElement | null = null;
  readonly ownerDocument = { createElementNS: (_ns: string, tag: string) => new FakeElement(tag), createElement: (tag: string) => new FakeElement(tag) };

  constructor(readonly tagName = 'div') {}

  setAttribute(name: string, value: string): void {
    this.attributes.set(name, value);
    this.writes.push(`${name}=${value}`);
  }

  getAttribute(name: string): string | null {
    return this.attributes.get(name) ?? null;
  }

  removeAttribute(name: string): void {
    this.attributes.delete(name);
    this.writes.push(`-${name}`);
  }

  toggleAttribute(name: string, on: boolean): boolean {
    if (on) this.setAttribute(name, '');
    else this.removeAttribute(name);
    return on;
  }

  hasAttribute(name: string): boolean {
    return this.attributes.has(name);
  }

  readonly classList = {
    toggle: (name: string, on: boolean) => {
      const classes = new Set((this.attributes.get('class') ?? '').split(' ').filter(Boolean));
      if (on) classes.add(name);
      else classes.delete(name);
      this.setAttribute('class', [...classes].join(' '));
      return on;
    },
    contains: (name: string) => (this.attributes.get('class') ?? '').split(' ').includes(name),
  };

  append(...nodes: FakeElement[]): void {
    for (const node of nodes) {
      node.parent = this;
      this.children.push(node);
    }
  }

  prepend(...nodes: FakeElement[]): void {
    for (const node of nodes) node.parent = this;
    this.children.unshift(...nodes);
  }

  get parentNode(): FakeElement | null {
    return this.parent;
  }

  remove(): void {
    if (!this.parent) return;
    this.parent.children.splice(this.parent.children.indexOf(this), 1);
    this.parent = null;
  }
}

/** The fake as the DOM type a piece of code asks for. */
export function asElement<T>(el: FakeElement): T {
  return el as unknown as T;
}
