/** The maps route; neural maps are not part of this version yet. */
export function MapsHome() {
  return (
    <div className="view maps-home">
      <h1>Neural Maps</h1>
      <p className="muted">Neural maps aren’t available in this version yet.</p>
    </div>
  );
}
