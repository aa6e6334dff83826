#!/usr/bin/env python3
"""Writes a release's files from the built cardferry.exe: the portable zip, SHA256SUMS and the
manifests that winget and scoop read. Called by scripts/release.sh, which builds the program
and passes the version, the commit's time and the download address.

Every byte written depends only on the inputs: the zip's entries come in a fixed order, with
the commit's time, fixed modes and one compression, so the same commit gives the same zip.

Usage: release_files.py --exe EXE --version VERSION --epoch SECONDS --base-url URL
                        --homepage URL --readme TEXT --license LICENSE --out DIST
"""
import argparse
import hashlib
import json
import re
import sys
import time
import zipfile
from pathlib import Path

# What the package managers are told about the program. The identifier is winget's
# Publisher.Package; the alias is the command a portable install puts on the PATH.
PACKAGE_IDENTIFIER = "Cardferry.Cardferry"
PACKAGE_NAME = "Cardferry"
PUBLISHER = "The Cardferry developers"
LICENSE_ID = "MIT"
SHORT_DESCRIPTION = ("Moves the PS2 saves of Roadvex: Nightrun 2 into the game's PC port as "
                     "profiles, and back")
DESCRIPTION = (
    "Cardferry finds the saves of Roadvex: Nightrun 2 on PS2 memory cards (PCSX2's cards and "
    "folder cards, .ps2, .mcd and .mc2 images) and in save files (.psu, .max, .cbs, .sps, .xps, "
    ".psv), and makes each one a new profile of the game's PC port. It writes a profile back "
    "onto a card or into a save file for the disc the card is played with, and takes saves off "
    "cards. Every change to a card is checked first and keeps a backup of the card as it was. "
    "One portable program with a window and a command line.")
TAGS = ["pcsx2", "ps2", "memory-card", "save-game", "portable"]
COMMAND_ALIAS = "cardferry"
SHORTCUT_NAME = "Cardferry"
LOCALE = "en-US"
# The winget manifest schema the manifests follow (the current released one).
WINGET_SCHEMA = "1.28.0"

EXE_NAME = "cardferry.exe"
README_NAME = "README.txt"
LICENSE_NAME = "LICENSE.txt"
VERSION_PATTERN = re.compile(r"^[0-9]+(\.[0-9]+){1,3}$")

# Zip entries: fixed modes (as a Unix zip writes them, so that unzip on Linux gives the
# program its execute bit), deflate at its strongest.
UNIX_SYSTEM = 3
EXE_MODE = 0o100755
TEXT_MODE = 0o100644
COMPRESSION = zipfile.ZIP_DEFLATED
COMPRESS_LEVEL = 9


def zip_name(version):
    return f"cardferry-{version}-windows-x64.zip"


def zip_time(epoch):
    """The zip's entry time from the commit's time, in UTC: a zip keeps no time zone, and its
    clock starts in 1980."""
    stamp = time.gmtime(max(epoch, 315532800))
    return stamp[:6]


def windows_text(text):
    """Line ends for Notepad: older versions show a file of bare line feeds as one line."""
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def write_zip(path, entries, epoch):
    with zipfile.ZipFile(path, "w") as archive:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, date_time=zip_time(epoch))
            info.compress_type = COMPRESSION
            info.create_system = UNIX_SYSTEM
            info.external_attr = mode << 16
            archive.writestr(info, data, compresslevel=COMPRESS_LEVEL)


def yaml_text(value):
    """A YAML scalar that stays a string (a version such as 0.1 would otherwise read as a
    number, and a description with ': ' as a mapping)."""
    return "'" + value.replace("'", "''") + "'"


def schema_line(kind):
    return f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{WINGET_SCHEMA}.schema.json\n"


def winget_manifests(version, url, zip_sha256, release_date, homepage, copyright_line):
    head = f"PackageIdentifier: {PACKAGE_IDENTIFIER}\nPackageVersion: {yaml_text(version)}\n"
    tail = "ManifestVersion: " + WINGET_SCHEMA + "\n"
    version_manifest = (
        schema_line("version") + head +
        f"DefaultLocale: {LOCALE}\n"
        "ManifestType: version\n" + tail)
    installer = (
        schema_line("installer") + head +
        "InstallerType: zip\n"
        "NestedInstallerType: portable\n"
        "NestedInstallerFiles:\n"
        f"- RelativeFilePath: {EXE_NAME}\n"
        f"  PortableCommandAlias: {COMMAND_ALIAS}\n"
        f"ReleaseDate: {release_date}\n"
        "Installers:\n"
        "- Architecture: x64\n"
        f"  InstallerUrl: {yaml_text(url)}\n"
        f"  InstallerSha256: {zip_sha256.upper()}\n"
        "ManifestType: installer\n" + tail)
    locale = (
        schema_line("defaultLocale") + head +
        f"PackageLocale: {LOCALE}\n"
        f"Publisher: {yaml_text(PUBLISHER)}\n"
        f"PackageName: {yaml_text(PACKAGE_NAME)}\n"
        f"PackageUrl: {yaml_text(homepage)}\n"
        f"License: {LICENSE_ID}\n"
        f"Copyright: {yaml_text(copyright_line)}\n"
        f"ShortDescription: {yaml_text(SHORT_DESCRIPTION)}\n"
        f"Description: {yaml_text(DESCRIPTION)}\n"
        "Tags:\n" + "".join(f"- {tag}\n" for tag in TAGS) +
        "ManifestType: defaultLocale\n" + tail)
    return {
        f"{PACKAGE_IDENTIFIER}.yaml": version_manifest,
        f"{PACKAGE_IDENTIFIER}.installer.yaml": installer,
        f"{PACKAGE_IDENTIFIER}.locale.{LOCALE}.yaml": locale,
    }


def scoop_manifest(version, url, zip_sha256, homepage):
    # The program is 64-bit only, so its download is given for 64-bit Windows alone.
    manifest = {
        "version": version,
        "description": SHORT_DESCRIPTION + ".",
        "homepage": homepage,
        "license": LICENSE_ID,
        "architecture": {"64bit": {"url": url, "hash": zip_sha256}},
        "bin": EXE_NAME,
        "shortcuts": [[EXE_NAME, SHORTCUT_NAME]],
    }
    return json.dumps(manifest, indent=4) + "\n"


def fail(message):
    print(f"release_files: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--exe", "--version", "--epoch", "--base-url", "--homepage", "--readme",
                   "--license", "--out"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    version = args.version
    if not VERSION_PATTERN.match(version):
        fail(f"the version {version!r} is not two to four numbers joined by dots")
    for what, address in (("download address", args.base_url), ("home page", args.homepage)):
        if not re.match(r"^https?://[^\s]+$", address):
            fail(f"the {what} {address!r} is not an http or https address")
    epoch = int(args.epoch)
    license_text = Path(args.license).read_text(encoding="utf-8")
    copyright_line = next((line.strip() for line in license_text.splitlines()
                           if line.startswith("Copyright")), None)
    if copyright_line is None:
        fail(f"{args.license} has no Copyright line")

    out = Path(args.out)
    exe = Path(args.exe).read_bytes()
    readme = Path(args.readme).read_text(encoding="utf-8").replace("@VERSION@", version)
    name = zip_name(version)
    base = args.base_url if args.base_url.endswith("/") else args.base_url + "/"
    url = base + name

    out.mkdir(parents=True, exist_ok=True)
    (out / EXE_NAME).write_bytes(exe)
    write_zip(out / name, [
        (EXE_NAME, exe, EXE_MODE),
        (README_NAME, windows_text(readme), TEXT_MODE),
        (LICENSE_NAME, windows_text(license_text), TEXT_MODE),
    ], epoch)
    zip_sha256 = hashlib.sha256((out / name).read_bytes()).hexdigest()
    exe_sha256 = hashlib.sha256(exe).hexdigest()
    (out / "SHA256SUMS").write_text(f"{zip_sha256}  {name}\n{exe_sha256}  {EXE_NAME}\n",
                                    encoding="ascii")

    release_date = time.strftime("%Y-%m-%d", time.gmtime(epoch))
    winget = out / "manifests" / "winget"
    winget.mkdir(parents=True, exist_ok=True)
    for file_name, text in winget_manifests(version, url, zip_sha256, release_date,
                                            args.homepage, copyright_line).items():
        (winget / file_name).write_text(text, encoding="utf-8")
    scoop = out / "manifests" / "scoop"
    scoop.mkdir(parents=True, exist_ok=True)
    (scoop / "cardferry.json").write_text(scoop_manifest(version, url, zip_sha256,
                                                         args.homepage), encoding="utf-8")


if __name__ == "__main__":
    main()
