#!/usr/bin/env python3
"""Writes a release's files from the built cardferry.exe and its console companion
cardferry.com: the portable zip, SHA256SUMS, the license published beside them and the
manifests that winget and scoop read. Called by scripts/release.sh, which builds the programs
and passes the version, the commit's time and the addresses.

Every byte written depends only on the inputs: the zip's entries come in a fixed order, with
the commit's time, fixed modes and one compression, so the same commit gives the same zip.

The release notes of the manifests are the version's section of CHANGELOG.md (Keep a
Changelog's form); a version without one is refused, and so is a changelog with changes under
[Unreleased]: the release would carry changes that no version's notes name. --trial takes such
a changelog all the same, for a release of the work in progress that checks the release itself
(the test run's); it is said, as an address left at the placeholder (a host under .invalid,
which never exists) is, on standard error and in the manifests: neither is for publishing.

Usage: release_files.py --exe EXE --companion COM --version VERSION --epoch SECONDS
                        --base-url URL --homepage URL --readme TEXT --license LICENSE
                        --changelog CHANGELOG.md --out DIST [--trial]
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
# Publisher.Package; the alias is the command a portable install puts on the PATH. The
# publisher is the company name of both programs' version block (res/version_block.rc).
PACKAGE_IDENTIFIER = "Cardferry.Cardferry"
PACKAGE_NAME = "Cardferry"
PUBLISHER = "The Cardferry developers"
LICENSE_ID = "MIT"
CARD_KINDS = [".ps2", ".mcd", ".mc2", ".bin", ".vmc", ".vm2"]
SAVE_FILE_KINDS = [".psu", ".max", ".cbs", ".sps", ".xps", ".psv"]
SHORT_DESCRIPTION = (
    "Moves the PS2 saves of Roadvex: Nightrun 2 between memory cards (" + ", ".join(CARD_KINDS) +
    "), save files (" + ", ".join(SAVE_FILE_KINDS) + ") and the game's PC port")
DESCRIPTION = (
    "Cardferry finds the saves of Roadvex: Nightrun 2 on PS2 memory cards (PCSX2's cards and "
    "folder cards; .ps2, .mcd, .mc2, .bin, .vmc and .vm2 images, with or without ECC) and in "
    "save files (.psu, .max, .cbs, .sps, .xps and .psv), and makes each one a new profile of "
    "the game's PC port. It writes a profile back onto a card (or a new one) or into a .psu, "
    ".max or .cbs file for the disc the card is played with, and takes saves off cards. Every "
    "change to a card is checked first and keeps a backup of the card as it was. One portable "
    "program with a window and a command line: the command cardferry runs in cmd and "
    "PowerShell, waits for the program and ends with its exit code.")
TAGS = ["pcsx2", "ps2", "memory-card", "save-game", "portable"]
COMMAND_ALIAS = "cardferry"
SHORTCUT_NAME = "Cardferry"
LOCALE = "en-US"
# The winget manifest schema the manifests follow (the current released one).
WINGET_SCHEMA = "1.28.0"

EXE_NAME = "cardferry.exe"
# The console companion. cmd and PowerShell find it as `cardferry` beside cardferry.exe
# (PATHEXT lists .COM before .EXE), and scoop's shim runs it. winget takes only an .exe as a
# portable command (its validation allows no other file type for a nested portable file, and
# the community repository refuses .com), so the zip carries the same companion under an .exe
# name too, for winget's command `cardferry` to run.
COMPANION_NAME = "cardferry.com"
WINGET_COMPANION_NAME = "cardferry-console.exe"
README_NAME = "README.txt"
LICENSE_NAME = "LICENSE.txt"
VERSION_PATTERN = re.compile(r"^[0-9]+(\.[0-9]+){1,3}$")
PLACEHOLDER_HOST = re.compile(r"^https?://[^/]*\.invalid(?:[:/]|$)")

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


def placeholders(addresses):
    """The names of the addresses still at the placeholder."""
    return [what for what, address in addresses.items() if PLACEHOLDER_HOST.match(address)]


def placeholder_warning(names):
    return (f"built with the placeholder {' and '.join(names)}: not for publishing; set "
            f"RELEASE_BASE_URL and RELEASE_HOMEPAGE to the project's real addresses")


def release_notes(changelog, version):
    """The body of the version's section in a Keep a Changelog file: from its '## [VERSION]'
    heading to the next '## ' heading, blank lines at either end taken off."""
    lines = changelog.splitlines()
    heading = re.compile(r"^## \[" + re.escape(version) + r"\](?:\s|$)")
    start = next((i for i, line in enumerate(lines) if heading.match(line)), None)
    if start is None:
        return None
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")),
               len(lines))
    return "\n".join(lines[start + 1:end]).strip("\n") or None


def unreleased_changes(changelog):
    """Whether the changelog notes changes under '## [Unreleased]', which no version holds."""
    return release_notes(changelog, "Unreleased") is not None


UNRELEASED_WARNING = ("a trial of the work in progress: CHANGELOG.md has changes under "
                      "[Unreleased], which no version's notes name; not for publishing")


def winget_manifests(version, url, zip_sha256, release_date, homepage, license_url,
                     copyright_line, notes, warning):
    head = f"PackageIdentifier: {PACKAGE_IDENTIFIER}\nPackageVersion: {yaml_text(version)}\n"
    tail = "ManifestVersion: " + WINGET_SCHEMA + "\n"
    comment = f"# {warning}\n" if warning else ""
    version_manifest = (
        schema_line("version") + comment + head +
        f"DefaultLocale: {LOCALE}\n"
        "ManifestType: version\n" + tail)
    installer = (
        schema_line("installer") + comment + head +
        "InstallerType: zip\n"
        "NestedInstallerType: portable\n"
        "NestedInstallerFiles:\n"
        f"- RelativeFilePath: {WINGET_COMPANION_NAME}\n"
        f"  PortableCommandAlias: {COMMAND_ALIAS}\n"
        f"ReleaseDate: {release_date}\n"
        "Installers:\n"
        "- Architecture: x64\n"
        f"  InstallerUrl: {yaml_text(url)}\n"
        f"  InstallerSha256: {zip_sha256.upper()}\n"
        "ManifestType: installer\n" + tail)
    locale = (
        schema_line("defaultLocale") + comment + head +
        f"PackageLocale: {LOCALE}\n"
        f"Publisher: {yaml_text(PUBLISHER)}\n"
        f"PublisherUrl: {yaml_text(homepage)}\n"
        f"PackageName: {yaml_text(PACKAGE_NAME)}\n"
        f"PackageUrl: {yaml_text(homepage)}\n"
        f"License: {LICENSE_ID}\n"
        f"LicenseUrl: {yaml_text(license_url)}\n"
        f"Copyright: {yaml_text(copyright_line)}\n"
        f"ShortDescription: {yaml_text(SHORT_DESCRIPTION)}\n"
        f"Description: {yaml_text(DESCRIPTION)}\n"
        "Tags:\n" + "".join(f"- {tag}\n" for tag in TAGS) +
        "ReleaseNotes: |2-\n" + "".join(f"  {line}\n" if line else "\n"
                                       for line in notes.split("\n")) +
        "ManifestType: defaultLocale\n" + tail)
    return {
        f"{PACKAGE_IDENTIFIER}.yaml": version_manifest,
        f"{PACKAGE_IDENTIFIER}.installer.yaml": installer,
        f"{PACKAGE_IDENTIFIER}.locale.{LOCALE}.yaml": locale,
    }


def version_template(base, version):
    """The download folder with its version, if a folder of its path names it (".../0.1/" or
    ".../v0.1/"), as scoop's $version."""
    scheme, _, rest = base.partition("://")
    host, _, path = rest.partition("/")
    folders = [f.replace(version, "$version") if f in (version, "v" + version) else f
               for f in path.split("/")]
    return f"{scheme}://{host}/" + "/".join(folders)


def scoop_manifest(version, url, zip_sha256, homepage, base, warning):
    # The program is 64-bit only, so its download is given for 64-bit Windows alone. The
    # command is the console companion (scoop's shim waits for it, and it for the program);
    # the Start menu's shortcut opens the window. checkver finds a newer version by the zip's
    # name on the home page; autoupdate makes its address as this one is made, with the
    # version in it, and takes its hash from the release's SHA256SUMS beside it.
    template = version_template(base, version) + zip_name("$version")
    manifest = {}
    if warning:
        manifest["##"] = warning
    manifest.update({
        "version": version,
        "description": SHORT_DESCRIPTION + ".",
        "homepage": homepage,
        "license": LICENSE_ID,
        "architecture": {"64bit": {"url": url, "hash": zip_sha256}},
        "bin": COMPANION_NAME,
        "shortcuts": [[EXE_NAME, SHORTCUT_NAME]],
        "checkver": {"url": homepage,
                     "regex": r"cardferry-([\d.]+)-windows-x64\.zip"},
        "autoupdate": {"architecture": {"64bit": {
            "url": template,
            "hash": {"url": "$baseurl/SHA256SUMS"}}}},
    })
    return json.dumps(manifest, indent=4) + "\n"


def fail(message):
    print(f"release_files: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--exe", "--companion", "--version", "--epoch", "--base-url", "--homepage",
                   "--readme", "--license", "--changelog", "--out"):
        parser.add_argument(option, required=True)
    parser.add_argument("--trial", action="store_true")
    args = parser.parse_args()

    version = args.version
    if not VERSION_PATTERN.match(version):
        fail(f"the version {version!r} is not two to four numbers joined by dots")
    addresses = {"download address (RELEASE_BASE_URL)": args.base_url,
                 "home page (RELEASE_HOMEPAGE)": args.homepage}
    for what, address in addresses.items():
        if not re.match(r"^https?://[^\s]+$", address):
            fail(f"the {what} {address!r} is not an http or https address")
    epoch = int(args.epoch)
    license_text = Path(args.license).read_text(encoding="utf-8")
    copyright_line = next((line.strip() for line in license_text.splitlines()
                           if line.startswith("Copyright")), None)
    if copyright_line is None:
        fail(f"{args.license} has no Copyright line")
    changelog = Path(args.changelog).read_text(encoding="utf-8")
    notes = release_notes(changelog, version)
    if notes is None:
        fail(f"{args.changelog} has no section '## [{version}]' with notes for this version")
    unreleased = unreleased_changes(changelog)
    if unreleased and not args.trial:
        fail(f"{args.changelog} has changes under [Unreleased]: the release would carry them, "
             f"but the notes of {version} do not name them; cut a version of them first (the "
             f"README says how, under Releases), or make a trial of the release with --trial")
    unset = placeholders(addresses)
    warnings = [placeholder_warning(unset)] if unset else []
    if unreleased:
        warnings.append(UNRELEASED_WARNING)
    warning = "; ".join(warnings)
    for each in warnings:
        print(f"release: warning: {each}", file=sys.stderr)

    out = Path(args.out)
    exe = Path(args.exe).read_bytes()
    companion = Path(args.companion).read_bytes()
    readme = Path(args.readme).read_text(encoding="utf-8").replace("@VERSION@", version)
    name = zip_name(version)
    base = args.base_url if args.base_url.endswith("/") else args.base_url + "/"
    url = base + name
    license_bytes = windows_text(license_text)

    out.mkdir(parents=True, exist_ok=True)
    (out / EXE_NAME).write_bytes(exe)
    # Published beside the zip: the manifests' license address names it.
    (out / LICENSE_NAME).write_bytes(license_bytes)
    write_zip(out / name, [
        (EXE_NAME, exe, EXE_MODE),
        (COMPANION_NAME, companion, EXE_MODE),
        (WINGET_COMPANION_NAME, companion, EXE_MODE),
        (README_NAME, windows_text(readme), TEXT_MODE),
        (LICENSE_NAME, license_bytes, TEXT_MODE),
    ], epoch)
    zip_sha256 = hashlib.sha256((out / name).read_bytes()).hexdigest()
    exe_sha256 = hashlib.sha256(exe).hexdigest()
    (out / "SHA256SUMS").write_text(f"{zip_sha256}  {name}\n{exe_sha256}  {EXE_NAME}\n",
                                    encoding="ascii")

    release_date = time.strftime("%Y-%m-%d", time.gmtime(epoch))
    winget = out / "manifests" / "winget"
    winget.mkdir(parents=True, exist_ok=True)
    for file_name, text in winget_manifests(version, url, zip_sha256, release_date,
                                            args.homepage, base + LICENSE_NAME, copyright_line,
                                            notes, warning).items():
        (winget / file_name).write_text(text, encoding="utf-8")
    scoop = out / "manifests" / "scoop"
    scoop.mkdir(parents=True, exist_ok=True)
    (scoop / "cardferry.json").write_text(scoop_manifest(version, url, zip_sha256,
                                                         args.homepage, base, warning),
                                          encoding="utf-8")


if __name__ == "__main__":
    main()
