// Injected into the app's top frame before the interface runs. It hands links that would
// open a new window to the system's default handler, lets the shell know when the first
// screen is drawn, reports what the content security policy blocks, and passes on what the
// shell tells the page: a touchpad pinch as gesture events, anything else to the page's listeners.
(function () {
  'use strict';
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.kelpmill;
  if (!handler) return;
  var token = '__BRIDGE_TOKEN__';
  var openable = ['http:', 'https:', 'mailto:', 'tel:'];

  function post(message) {
    message.token = token;
    return handler.postMessage(message);
  }

  function openUrl(address) {
    return post({ cmd: 'plugin:opener|open_url', url: String(address) });
  }

  // Work the page must finish before the window goes (unsaved writes), run when it is closed.
  var closeHandlers = [];

  function onBeforeClose(handler) {
    closeHandlers.push(handler);
    return function () {
      var at = closeHandlers.indexOf(handler);
      if (at >= 0) closeHandlers.splice(at, 1);
    };
  }

  function closing() {
    return Promise.allSettled(
      closeHandlers.map(function (handler) {
        return Promise.resolve().then(handler);
      }),
    ).then(function () {
      return true;
    });
  }

  // What the shell tells the page (a download saved or failed), for the page to show.
  var eventHandlers = [];

  function onEvent(handler) {
    eventHandlers.push(handler);
    return function () {
      var at = eventHandlers.indexOf(handler);
      if (at >= 0) eventHandlers.splice(at, 1);
    };
  }

  // A touchpad pinch the shell took from the web view arrives as WebKit's gesture events, at
  // the element under the fingers when it began, where the page's own pinch handling listens.
  var gestureTypes = ['gesturestart', 'gesturechange', 'gestureend'];
  var gestureTarget = null;

  function pinch(event) {
    if (gestureTypes.indexOf(event.type) < 0) return;
    var x = Number(event.x);
    var y = Number(event.y);
    if (event.type === 'gesturestart') gestureTarget = document.elementFromPoint(x, y);
    var target = gestureTarget;
    if (event.type === 'gestureend') gestureTarget = null;
    if (!target || !target.isConnected) return;
    var gesture = new Event(event.type, { bubbles: true, cancelable: true });
    Object.defineProperties(gesture, {
      scale: { value: Number(event.scale) },
      clientX: { value: x },
      clientY: { value: y },
    });
    target.dispatchEvent(gesture);
  }

  function receive(event) {
    if (event.kind === 'pinch') {
      pinch(event);
      return;
    }
    eventHandlers.slice().forEach(function (handler) {
      try {
        handler(event);
      } catch (error) {
        setTimeout(function () {
          throw error;
        });
      }
    });
  }

  Object.defineProperty(window, '__KELPMILL_SHELL__', {
    value: Object.freeze({
      openUrl: openUrl,
      onBeforeClose: onBeforeClose,
      closing: closing,
      onEvent: onEvent,
      receive: receive,
    }),
    enumerable: false,
  });

  function anchorOnPath(event) {
    var path = event.composedPath();
    for (var i = 0; i < path.length; i++) {
      var node = path[i];
      if (node instanceof Element && node.nodeName.toUpperCase() === 'A') return node;
    }
    return null;
  }

  document.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var anchor = anchorOnPath(event);
    if (!anchor) return;
    var address = typeof anchor.href === 'string' ? anchor.href : anchor.getAttribute('href');
    if (!address) return;
    var base = document.querySelector('base');
    var target = anchor.getAttribute('target') || (base && base.getAttribute('target'));
    if (target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    var url;
    try {
      url = new URL(address, document.baseURI);
    } catch (error) {
      return;
    }
    if (openable.indexOf(url.protocol) < 0) return;
    event.preventDefault();
    openUrl(url.href);
  });

  document.addEventListener('securitypolicyviolation', function (event) {
    post({ cmd: 'shell|policy_violation', detail: event.effectiveDirective + ' ' + event.blockedURI });
  });

  function announceWhenReady() {
    var root = document.documentElement;
    if (root.dataset.ready === 'true') {
      post({ cmd: 'shell|ready' });
      return;
    }
    var observer = new MutationObserver(function () {
      if (root.dataset.ready !== 'true') return;
      observer.disconnect();
      post({ cmd: 'shell|ready' });
    });
    observer.observe(root, { attributes: true, attributeFilter: ['data-ready'] });
  }
  announceWhenReady();
})();
