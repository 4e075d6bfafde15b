#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Colour-blindness check of the ball colours (plain python3, ImageMagick).

Reads the seven ball strips, takes each ball's colour at the middle of the
resting frame and the mean colour of the whole ball, simulates protanopia,
deuteranopia and tritanopia with the matrices of Machado, Oliveira and
Fernandes (2009, severity 1.0, applied in linear RGB), and prints the
pairwise CIEDE2000 differences and CIE L* of every colour. With --images DIR
it also writes simulated pictures of the strips (ImageMagick -color-matrix).
Usage: sp_cvd_check.py [assets-dir] [--images DIR]
"""
import math
import os
import subprocess
import sys

MACHADO = {
    'normal': [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
    'protan': [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    'deutan': [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    'tritan': [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}
NAMES = ['light blue', 'yellow', 'green', 'blue-violet', 'red', 'black', 'purple']
KEY = (138, 255, 0)


def lin(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def srgb(c):
    c = min(1.0, max(0.0, c))
    return 255.0 * (c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055)


def simulate(rgb, m):
    l = [lin(v) for v in rgb]
    return tuple(srgb(sum(m[i][j] * l[j] for j in range(3))) for i in range(3))


def lab(rgb):
    r, g, b = (lin(v) for v in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def de2000(c1, c2):
    L1, a1, b1 = c1
    L2, a2, b2 = c2
    C1, C2 = math.hypot(a1, b1), math.hypot(a2, b2)
    Cb = (C1 + C2) / 2
    G = 0.5 * (1 - math.sqrt(Cb ** 7 / (Cb ** 7 + 25 ** 7)))
    a1p, a2p = (1 + G) * a1, (1 + G) * a2
    C1p, C2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360
    h2p = math.degrees(math.atan2(b2, a2p)) % 360
    dLp, dCp = L2 - L1, C2p - C1p
    if C1p * C2p == 0:
        dhp = 0
    elif abs(h2p - h1p) <= 180:
        dhp = h2p - h1p
    elif h2p - h1p > 180:
        dhp = h2p - h1p - 360
    else:
        dhp = h2p - h1p + 360
    dHp = 2 * math.sqrt(C1p * C2p) * math.sin(math.radians(dhp / 2))
    Lbp, Cbp = (L1 + L2) / 2, (C1p + C2p) / 2
    if C1p * C2p == 0:
        hbp = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hbp = (h1p + h2p) / 2
    elif h1p + h2p < 360:
        hbp = (h1p + h2p + 360) / 2
    else:
        hbp = (h1p + h2p - 360) / 2
    T = (1 - 0.17 * math.cos(math.radians(hbp - 30)) + 0.24 * math.cos(math.radians(2 * hbp))
         + 0.32 * math.cos(math.radians(3 * hbp + 6)) - 0.20 * math.cos(math.radians(4 * hbp - 63)))
    dtheta = 30 * math.exp(-(((hbp - 275) / 25) ** 2))
    Rc = 2 * math.sqrt(Cbp ** 7 / (Cbp ** 7 + 25 ** 7))
    Sl = 1 + 0.015 * (Lbp - 50) ** 2 / math.sqrt(20 + (Lbp - 50) ** 2)
    Sc = 1 + 0.045 * Cbp
    Sh = 1 + 0.015 * Cbp * T
    Rt = -math.sin(math.radians(2 * dtheta)) * Rc
    return math.sqrt((dLp / Sl) ** 2 + (dCp / Sc) ** 2 + (dHp / Sh) ** 2 + Rt * (dCp / Sc) * (dHp / Sh))


def load_strip(path):
    raw = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], capture_output=True, check=True).stdout
    return lambda x, y: tuple(raw[(y * 36 + x) * 3:(y * 36 + x) * 3 + 3])


def main():
    args = sys.argv[1:]
    img_dir = None
    if '--images' in args:
        i = args.index('--images')
        img_dir = args[i + 1]
        del args[i:i + 2]
    assets = args[0] if args else 'assets'
    centre, mean = [], []
    for c in range(1, 8):
        px = load_strip(os.path.join(assets, f'pbShar{c}.png'))
        centre.append(px(17, 17))
        pts = [px(x, y) for y in range(36) for x in range(36) if px(x, y) != KEY]
        mean.append(tuple(sum(p[k] for p in pts) / len(pts) for k in range(3)))
    for label, cols in (('centre', centre), ('ball mean', mean)):
        print(f'== {label} colours')
        for vision, m in MACHADO.items():
            sim = [simulate(c, m) for c in cols]
            labs = [lab(c) for c in sim]
            print(f'-- {vision}: L* ' + ', '.join(f'{NAMES[i]} {labs[i][0]:.0f}' for i in range(7)))
            pairs = sorted((de2000(labs[i], labs[j]), NAMES[i], NAMES[j]) for i in range(7) for j in range(i + 1, 7))
            print('   closest pairs (CIEDE2000): ' + '; '.join(f'{a}/{b} {d:.1f}' for d, a, b in pairs[:5]))
    if img_dir:
        os.makedirs(img_dir, exist_ok=True)
        strips = [os.path.join(assets, f'pbShar{c}.png') for c in range(1, 8)]
        row = os.path.join(img_dir, 'balls_normal.png')
        subprocess.run(['convert'] + strips + ['+append', '-fill', 'rgb(196,190,180)', '-opaque', 'rgb(138,255,0)',
                                               '-filter', 'point', '-resize', '300%', row], check=True)
        for vision in ('protan', 'deutan', 'tritan'):
            m = MACHADO[vision]
            mat = ' '.join(str(v) for r in m for v in r)
            # The matrix works on linear light: convert there and back.
            subprocess.run(['convert', row, '-colorspace', 'RGB', '-color-matrix', mat, '-colorspace', 'sRGB',
                            os.path.join(img_dir, f'balls_{vision}.png')], check=True)


if __name__ == '__main__':
    main()
