// A small PNG reader for the tests: the 4-bit palette images vlab-run writes
// (any non-interlaced 8-bit-or-less palette, grey or 8-bit RGB/RGBA image).
import { inflateSync } from "node:zlib";

// { width, height, rgb } with rgb a Uint8Array of width * height * 3 bytes.
export function readPng(bytes) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (!signature.every((b, i) => bytes[i] === b)) throw new Error("not a PNG file");
  let width = 0, height = 0, depth = 0, type = 0, interlace = 0, palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const name = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (name === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      [depth, type] = [body[8], body[9]];
      interlace = body[12];
    } else if (name === "PLTE") {
      palette = body;
    } else if (name === "IDAT") {
      data.push(body);
    } else if (name === "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (interlace !== 0) throw new Error("interlaced PNG files are not read here");
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[type];
  if (!channels || (type !== 3 && type !== 0 && depth !== 8) || (type === 3 && !palette))
    throw new Error(`PNG colour type ${type} at depth ${depth} is not read here`);
  const raw = inflateSync(Buffer.concat(data));
  const bitsPerPixel = depth * channels;
  const stride = Math.ceil((width * bitsPerPixel) / 8);
  const step = Math.max(1, bitsPerPixel / 8);  // bytes back to the pixel on the left
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= step ? out[i - step] : 0, b = up[i], c = i >= step ? up[i - step] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`PNG filter ${filter}`);
      out[i] = (line[i] + predicted) & 255;
    }
  }
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = rows.subarray(y * stride, (y + 1) * stride);
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 3;
      if (type === 2 || type === 6) {
        for (let k = 0; k < 3; ++k) rgb[o + k] = row[x * channels + k];
        continue;
      }
      const bit = x * depth;
      const sample = depth === 8 ? row[x] : (row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      if (type === 3) {
        for (let k = 0; k < 3; ++k) rgb[o + k] = palette[sample * 3 + k];
      } else {
        rgb.fill(Math.round((sample * 255) / ((1 << depth) - 1)), o, o + 3);
      }
    }
  }
  return { width, height, rgb };
}
