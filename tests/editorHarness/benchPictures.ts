/**
 * Photographs stand-ins for the benchmark of a page full of pictures: `count` different 960 × 540
 * JPEG pictures drawn on a canvas, keyed by the stored-file address a block names them by.
 */
export function benchPictures(count: number): Map<string, string> {
  const canvas = document.createElement('canvas');
  canvas.width = 960;
  canvas.height = 540;
  const context = canvas.getContext('2d');
  const pictures = new Map<string, string>();
  if (!context) return pictures;
  for (let i = 0; i < count; i += 1) {
    const hue = (i * 47) % 360;
    const gradient = context.createLinearGradient(0, 0, 960, 540);
    gradient.addColorStop(0, `hsl(${hue} 60% 55%)`);
    gradient.addColorStop(1, `hsl(${(hue + 120) % 360} 50% 30%)`);
    context.fillStyle = gradient;
    context.fillRect(0, 0, 960, 540);
    // Enough detail that the picture does not shrink to almost nothing once compressed.
    for (let j = 0; j < 60; j += 1) {
      context.fillStyle = `hsl(${(hue + j * 13) % 360} 70% ${30 + ((j * 7) % 50)}% / 0.6)`;
      context.beginPath();
      context.arc((j * 97 + i * 31) % 960, (j * 53 + i * 17) % 540, 10 + ((j * 11) % 60), 0, Math.PI * 2);
      context.fill();
    }
    pictures.set(benchPictureSrc(i), canvas.toDataURL('image/jpeg', 0.85));
  }
  return pictures;
}

/** The stored-file address of the benchmark's picture number `index`. */
export function benchPictureSrc(index: number): string {
  return `local:benchpicture${String(index).padStart(5, '0')}`;
}
