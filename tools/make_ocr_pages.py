#!/usr/bin/env python3
"""Draws the OCR test pages: printed English and simplified Chinese lines on white paper, with
Debian's fonts, each page beside a text file holding exactly the drawn lines.

    make_ocr_pages.py OUT_DIR
writes ocr_page_en.png / .txt and ocr_page_zh.png / .txt (the upper part of an A4 page at 200 dpi)
ocr_page_a4.png (A4 at 300 dpi, both languages, for the benchmark) and ocr_page_a4_en.png / .txt
(A4 at 300 dpi, English alone, for the memory benchmark)."""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

ENGLISH = [
    "Document cameras turn sheets, books and cards into clean images.",
    "The quick brown fox jumps over the lazy dog near the river bank.",
    "Invoice 2041 was paid on 12 March 2025 by bank transfer.",
    "Please return the signed contract within fourteen days.",
    "Pack my box with five dozen liquor jugs before noon.",
    "Each page is cropped, flattened and saved as a PDF file.",
    "Whiteboards and receipts are read with the same camera.",
    "Meeting notes: budget review, hiring plan, office move.",
]

CHINESE = [
    "文档摄像头可以把书本和卡片变成清晰的图像。",
    "请在十四天内将签好的合同寄回我们公司。",
    "今天上午我们开会讨论了明年的预算计划。",
    "这台设备支持自动裁剪和文字识别功能。",
    "学生们在图书馆里安静地阅读各种书籍。",
    "发票已经通过银行转账在三月份付清了。",
]


def draw_page(size, lines_by_font, margin, spacing):
    page = Image.new("L", size, 255)
    draw = ImageDraw.Draw(page)
    y = margin
    for font, lines in lines_by_font:
        for line in lines:
            draw.text((margin, y), line, font=font, fill=0)
            y += spacing
        y += spacing
    return page


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    latin = ImageFont.truetype(LATIN_FONT, 34)
    cjk = ImageFont.truetype(CJK_FONT, 44)
    pages = {
        "en": ([(latin, ENGLISH)], ENGLISH),
        "zh": ([(cjk, CHINESE)], CHINESE),
    }
    for name, (content, lines) in pages.items():
        draw_page((1654, 1100), content, 120, 90).save(os.path.join(out, f"ocr_page_{name}.png"))
        with open(os.path.join(out, f"ocr_page_{name}.txt"), "w", encoding="utf-8") as text:
            text.write("\n".join(lines) + "\n")
    latin300 = ImageFont.truetype(LATIN_FONT, 50)
    cjk300 = ImageFont.truetype(CJK_FONT, 66)
    a4 = draw_page((2480, 3508), [(latin300, ENGLISH * 2), (cjk300, CHINESE * 2)], 180, 120)
    a4.save(os.path.join(out, "ocr_page_a4.png"), dpi=(300, 300))
    english_a4 = ENGLISH * 3
    a4_en = draw_page((2480, 3508), [(latin300, english_a4)], 180, 120)
    a4_en.save(os.path.join(out, "ocr_page_a4_en.png"), dpi=(300, 300))
    with open(os.path.join(out, "ocr_page_a4_en.txt"), "w", encoding="utf-8") as text:
        text.write("\n".join(english_a4) + "\n")


if __name__ == "__main__":
    main()
