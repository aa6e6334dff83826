#!/usr/bin/env python3
"""Checks a release made by scripts/release.sh against the checkout it was made from.

It reads everything back: SHA256SUMS against the files, the zip's entries (exactly the
program, its console companion under its two names, README.txt and LICENSE.txt, in that
order, with the commit's time and fixed modes), the program in the zip against the one built,
both executables' subsystem (the window's program GUI, the companion console), header time
stamp and version block (its company the manifests' publisher), and the winget and scoop
manifests (their fields, hashes, addresses, command, descriptions naming every card and save
file kind, release notes from CHANGELOG.md, and a warning wherever a placeholder address went
in). The version everywhere (the zip's name, the read-me, the version blocks, the usage text of
both programs run under wine, every manifest) must be the one project() in CMakeLists.txt
gives.

Usage: check_release.py [--dist DIST] [--built EXE] [--wine]
"""
import argparse
import datetime
import hashlib
import json
import os
import re
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

EXE_NAME = "cardferry.exe"
COMPANION_NAME = "cardferry.com"
# winget takes only an .exe as a nested portable file: the companion under that name.
WINGET_COMPANION_NAME = "cardferry-console.exe"
ZIP_ENTRIES = [EXE_NAME, COMPANION_NAME, WINGET_COMPANION_NAME, "README.txt", "LICENSE.txt"]
ZIP_MODES = {EXE_NAME: 0o100755, COMPANION_NAME: 0o100755, WINGET_COMPANION_NAME: 0o100755,
             "README.txt": 0o100644, "LICENSE.txt": 0o100644}
# The PE optional header's subsystem: 2 the GUI, 3 the console.
SUBSYSTEMS = {EXE_NAME: (2, "GUI"), COMPANION_NAME: (3, "console")}
CARD_KINDS = [".ps2", ".mcd", ".mc2", ".bin", ".vmc", ".vm2"]
# The folders beside the program that the game's folder is looked for in.
GAME_FOLDER_NAMES = ["Roadvex Nightrun 2", "rvxnr2port"]
SAVE_FILE_KINDS = [".psu", ".max", ".cbs", ".sps", ".xps", ".psv"]
PACKAGE_IDENTIFIER = "Cardferry.Cardferry"
WINGET_SCHEMA = "1.28.0"
# What winget's manifest schema of that version allows and requires, for the fields the
# release uses (schemas/JSON/manifests/v1.28.0 of winget-cli).
IDENTIFIER_PATTERN = re.compile(
    r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')
VERSION_PATTERN = re.compile(r'^[^\\/:*?"<>|\x01-\x1f]+$')
URL_PATTERN = re.compile(r"^[Hh][Tt][Tt][Pp][Ss]?://.+$")
SHA256_PATTERN = re.compile(r"^[A-Fa-f0-9]{64}$")
WINGET_REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
                "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher",
                      "PackageName", "License", "ShortDescription", "ManifestType",
                      "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
                  "ManifestVersion"],
}
WINGET_ALLOWED = {
    "version": set(WINGET_REQUIRED["version"]),
    "defaultLocale": set(WINGET_REQUIRED["defaultLocale"]) | {
        "PublisherUrl", "PublisherSupportUrl", "PrivacyUrl", "Author", "PackageUrl",
        "LicenseUrl", "Copyright", "CopyrightUrl", "Description", "Moniker", "Tags",
        "Agreements", "ReleaseNotes", "ReleaseNotesUrl", "PurchaseUrl", "InstallationNotes",
        "Documentations", "Icons"},
    "installer": set(WINGET_REQUIRED["installer"]) | {
        "Channel", "InstallerLocale", "Platform", "MinimumOSVersion", "InstallerType",
        "NestedInstallerType", "NestedInstallerFiles", "Scope", "InstallModes",
        "InstallerSwitches", "InstallerSuccessCodes", "ExpectedReturnCodes", "UpgradeBehavior",
        "Commands", "Protocols", "FileExtensions", "Dependencies", "PackageFamilyName",
        "ProductCode", "Capabilities", "RestrictedCapabilities", "Markets",
        "InstallerAbortsTerminal", "ReleaseDate", "InstallLocationRequired",
        "RequireExplicitUpgrade", "DisplayInstallWarnings", "UnsupportedOSArchitectures",
        "UnsupportedArguments", "AppsAndFeaturesEntries", "ElevationRequirement",
        "InstallationMetadata", "DownloadCommandProhibited", "RepairBehavior",
        "ArchiveBinariesDependOnPath", "Authentication", "DesiredStateConfiguration"},
}
INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]
# Lengths the schema allows for the default locale's texts.
TEXT_LENGTHS = {"Publisher": (2, 256), "PackageName": (2, 256), "License": (3, 512),
                "ShortDescription": (3, 256), "Description": (3, 10000),
                "ReleaseNotes": (1, 10000)}
SCOOP_FIELDS = ["version", "description", "homepage", "license", "architecture", "bin",
                "shortcuts", "checkver", "autoupdate"]
# A host under .invalid never exists (RFC 6761): the release's placeholder addresses.
PLACEHOLDER_HOST = re.compile(r"^https?://[^/]*\.invalid(?:[:/]|$)")


def project_version(checkout):
    """The version as CMakeLists.txt states it in project(), read independently of CMake."""
    text = (checkout / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"^project\(cardferry VERSION ([0-9.]+)", text, re.MULTILINE)
    if not found:
        raise SystemExit("check_release: CMakeLists.txt names no version in project()")
    return found.group(1)


def commit_time(checkout):
    out = subprocess.run(["git", "-C", str(checkout), "log", "-1", "--format=%ct"],
                         check=True, capture_output=True, text=True).stdout
    return int(out.strip())


def console_commands(checkout):
    """The commands of the program's command line, as its process entry knows them (the
    options that is_console_option takes, in src/app/command_line.cpp, spelt as
    src/app/options.h spells them): the ones of two dashes."""
    options = dict(re.findall(r'constexpr const char\* (\w+) = "([^"]*)";',
                              (checkout / "src/app/options.h").read_text(encoding="utf-8")))
    source = (checkout / "src/app/command_line.cpp").read_text(encoding="utf-8")
    body = re.search(r"bool is_console_option\(.*?\n\}", source, re.S)
    names = re.findall(r"option::(\w+)", body.group(0)) if body else []
    return [options[n] for n in names if options.get(n, "").startswith("--")]


def changelog_notes(checkout, version):
    """The lines under '## [VERSION]' in CHANGELOG.md up to the next '## ' heading, as the
    release notes; None when the version has no section."""
    path = checkout / "CHANGELOG.md"
    if not path.is_file():
        return None
    notes, inside = [], False
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            if inside:
                break
            inside = line == f"## [{version}]" or line.startswith(f"## [{version}] ")
            continue
        if inside:
            notes.append(line)
    text = "\n".join(notes).strip("\n")
    return text if inside or notes else None


def version_fields(version):
    parts = [int(p) for p in version.split(".")]
    return (parts + [0, 0, 0, 0])[:4]


# The executable: the PE header's time stamp and the version block of its resources.

def pe_header(data):
    if data[:2] != b"MZ":
        raise ValueError("not an executable")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE header")
    return pe


def pe_subsystem(data):
    return struct.unpack_from("<H", data, pe_header(data) + 24 + 68)[0]


def pe_sections(data):
    pe = pe_header(data)
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    sections = {}
    for i in range(count):
        off = table + 40 * i
        name = data[off:off + 8].rstrip(b"\0").decode("latin-1")
        vsize, vaddr, rawsize, rawptr = struct.unpack_from("<IIII", data, off + 8)
        sections[name] = (vaddr, rawptr, rawsize)
    return struct.unpack_from("<I", data, pe + 8)[0], sections


def version_resource(data, sections):
    """The bytes of resource type 16 (RT_VERSION), id 1, first language."""
    vaddr, rawptr, _ = sections[".rsrc"]

    def entries(off):
        named, ids = struct.unpack_from("<HH", data, rawptr + off + 12)
        for k in range(named + ids):
            yield struct.unpack_from("<II", data, rawptr + off + 16 + 8 * k)

    def first_leaf(target):
        while target & 0x80000000:
            target = next(entries(target & 0x7FFFFFFF))[1]
        rva, size = struct.unpack_from("<II", data, rawptr + target)
        return data[rva - vaddr + rawptr: rva - vaddr + rawptr + size]

    for type_id, target in entries(0):
        if type_id == 16:
            for res_id, sub in entries(target & 0x7FFFFFFF):
                if res_id == 1:
                    return first_leaf(sub)
    raise ValueError("no version block")


def version_nodes(block, offset=0, end=None):
    """The VS_VERSIONINFO tree: yields (key, value bytes, value is text, children)."""
    end = len(block) if end is None else end
    while offset + 6 <= end:
        length, value_length, value_type = struct.unpack_from("<HHH", block, offset)
        if length == 0:
            break
        node_end = offset + length
        key_end = offset + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[offset + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if value_type == 1 else value_length
        value = block[value_at:value_at + value_size]
        children_at = (value_at + value_size + 3) & ~3
        yield key, value, value_type == 1, list(version_nodes(block, children_at, node_end))
        offset = (node_end + 3) & ~3


def read_version_block(exe):
    """The fixed file and product versions and the strings of the version block."""
    timestamp, sections = pe_sections(exe)
    root = next(version_nodes(version_resource(exe, sections)))
    key, fixed, _, children = root
    if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed, 0)[0] != 0xFEEF04BD:
        raise ValueError("the version block has no fixed file information")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", fixed, 8)

    def split(ms, ls):
        return [ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF]

    strings = {}
    for child_key, _, _, tables in children:
        if child_key == "StringFileInfo":
            for _, _, _, table in tables:
                for name, value, _, _ in table:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    return timestamp, split(file_ms, file_ls), split(product_ms, product_ls), strings


class Checker:
    def __init__(self, dist, checkout, built=None, wine=False):
        self.dist = Path(dist)
        self.checkout = Path(checkout)
        self.built = Path(built) if built else None
        self.wine = wine
        self.failures = []
        self.version = project_version(self.checkout)
        self.epoch = commit_time(self.checkout)
        self.zip_name = f"cardferry-{self.version}-windows-x64.zip"

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def run(self):
        self.check_files()
        sums = self.check_sums()
        entries = self.check_zip()
        companies = self.check_programs(entries)
        zip_sha = sums.get(self.zip_name, "")
        url = self.check_winget(zip_sha, entries, companies)
        self.check_scoop(zip_sha, entries, url)
        self.check_placeholder_warnings(url)
        return self.failures

    def check_files(self):
        present = sorted(str(p.relative_to(self.dist)) for p in self.dist.rglob("*")
                         if p.is_file())
        expected = sorted([self.zip_name, EXE_NAME, "SHA256SUMS", "LICENSE.txt",
                           f"manifests/winget/{PACKAGE_IDENTIFIER}.yaml",
                           f"manifests/winget/{PACKAGE_IDENTIFIER}.installer.yaml",
                           f"manifests/winget/{PACKAGE_IDENTIFIER}.locale.en-US.yaml",
                           "manifests/scoop/cardferry.json"])
        self.expect(present == expected, f"dist holds {present}, not {expected}")

    def check_sums(self):
        path = self.dist / "SHA256SUMS"
        if not self.expect(path.is_file(), "there is no SHA256SUMS"):
            return {}
        sums = {}
        for line in path.read_text(encoding="ascii").splitlines():
            found = re.fullmatch(r"([0-9a-f]{64})  (\S+)", line)
            if self.expect(found, f"SHA256SUMS has a line sha256sum does not read: {line!r}"):
                sums[found.group(2)] = found.group(1)
        self.expect(list(sums) == [self.zip_name, EXE_NAME],
                    f"SHA256SUMS names {list(sums)}, not the zip and the program")
        for name, digest in sums.items():
            target = self.dist / name
            actual = hashlib.sha256(target.read_bytes()).hexdigest() if target.is_file() else None
            self.expect(actual == digest, f"SHA256SUMS says {digest} for {name}, which has {actual}")
        # And as a user checks it, with the tool itself.
        tool = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=self.dist,
                              capture_output=True, text=True)
        self.expect(tool.returncode == 0,
                    f"sha256sum --check SHA256SUMS fails: {tool.stdout}{tool.stderr}".strip())
        return sums

    def check_zip(self):
        path = self.dist / self.zip_name
        if not self.expect(path.is_file(), f"there is no {self.zip_name}"):
            return {}
        entries = {}
        with zipfile.ZipFile(path) as archive:
            self.expect(archive.testzip() is None, f"{self.zip_name} has a damaged entry")
            infos = archive.infolist()
            names = [info.filename for info in infos]
            self.expect(names == ZIP_ENTRIES, f"the zip holds {names}, not {ZIP_ENTRIES}")
            stamp = datetime.datetime.fromtimestamp(max(self.epoch, 315532800),
                                                    datetime.timezone.utc)
            # A zip keeps times to two seconds.
            expected_time = (stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute,
                             stamp.second // 2 * 2)
            for info in infos:
                self.expect(info.date_time == expected_time,
                            f"{info.filename} in the zip is dated {info.date_time}, not the "
                            f"commit's {expected_time}")
                self.expect(info.compress_type == zipfile.ZIP_DEFLATED,
                            f"{info.filename} in the zip is not deflated")
                mode = ZIP_MODES.get(info.filename)
                self.expect(info.create_system == 3 and info.external_attr == (mode or 0) << 16,
                            f"{info.filename} in the zip has the mode {info.external_attr >> 16:o}"
                            f" (system {info.create_system}), not {mode or 0:o}")
                entries[info.filename] = archive.read(info)
        self.check_texts(entries)
        return entries

    def check_texts(self, entries):
        for name in ("README.txt", "LICENSE.txt"):
            data = entries.get(name)
            if data is None:
                continue
            self.expect(data.endswith(b"\r\n") and data.count(b"\n") == data.count(b"\r\n"),
                        f"{name} in the zip does not end every line with CR LF")
        readme = entries.get("README.txt", b"").decode("utf-8", "replace")
        first = readme.split("\r\n", 1)[0]
        self.expect(first == f"Cardferry {self.version}",
                    f"README.txt begins {first!r}, not with the version {self.version}")
        for needed in ["double-click", "--import", "PCSX2", "VMC\\", "MemoryCards\\PS2\\",
                       "PS3\\EXPORT\\PSV\\", "backup", "MIT License", COMPANION_NAME,
                       WINGET_COMPANION_NAME, "cmd", "PowerShell", "errorlevel", "$LASTEXITCODE",
                       *CARD_KINDS, *SAVE_FILE_KINDS, *GAME_FOLDER_NAMES]:
            self.expect(needed in readme, f"README.txt does not mention {needed}")
        license_text = (self.checkout / "LICENSE").read_bytes().replace(b"\n", b"\r\n")
        self.expect(entries.get("LICENSE.txt") == license_text,
                    "LICENSE.txt in the zip is not the checkout's LICENSE")
        published = self.dist / "LICENSE.txt"
        self.expect(published.is_file() and published.read_bytes() == license_text,
                    "dist/LICENSE.txt is not the license in the zip")
        self.expect(license_text.startswith(b"MIT License"), "LICENSE is not the MIT License")

    def check_programs(self, entries):
        """Both programs: the one in dist/ and the zip's, its companion's two names alike, each
        one's subsystem, header time, version block and build paths; returns the company name
        of each version block."""
        exe_path = self.dist / EXE_NAME
        exe = exe_path.read_bytes() if exe_path.is_file() else None
        companies = {}
        if not self.expect(exe is not None and entries.get(EXE_NAME) == exe,
                           "the program in the zip is not dist/cardferry.exe"):
            return companies
        if self.built is not None:
            self.expect(self.built.read_bytes() == exe,
                        f"the program in the zip is not the one built ({self.built})")
            built_companion = self.built.with_suffix(".com")
            if built_companion.is_file():
                self.expect(built_companion.read_bytes() == entries.get(COMPANION_NAME),
                            f"the companion in the zip is not the one built ({built_companion})")
        companion = entries.get(COMPANION_NAME)
        self.expect(companion is not None and entries.get(WINGET_COMPANION_NAME) == companion,
                    f"{WINGET_COMPANION_NAME} in the zip is not the console companion "
                    f"{COMPANION_NAME}")
        for name, data in ((EXE_NAME, exe), (COMPANION_NAME, companion)):
            if data is not None:
                companies[name] = self.check_program(name, data)
        if self.wine:
            self.check_under_wine(entries)
        return companies

    def check_program(self, name, data):
        want, kind = SUBSYSTEMS[name]
        try:
            subsystem = pe_subsystem(data)
            timestamp, file_version, product_version, strings = read_version_block(data)
        except (ValueError, KeyError, StopIteration, struct.error) as error:
            self.failures.append(f"{name}'s version block cannot be read: {error}")
            return None
        self.expect(subsystem == want,
                    f"{name} is of the subsystem {subsystem}, not {want} ({kind})")
        self.expect(timestamp == self.epoch,
                    f"{name}'s header is stamped {timestamp}, not the commit's time {self.epoch}")
        fields = version_fields(self.version)
        self.expect(file_version == fields and product_version == fields,
                    f"{name}'s version block's numbers are {file_version} and "
                    f"{product_version}, not {fields}")
        for key in ("FileVersion", "ProductVersion"):
            self.expect(strings.get(key) == self.version,
                        f"{name}'s version block's {key} is {strings.get(key)!r}, not "
                        f"{self.version}")
        self.expect(strings.get("OriginalFilename") == name,
                    f"{name}'s version block calls it {strings.get('OriginalFilename')!r}")
        for path in {str(self.checkout), str(self.checkout.resolve())}:
            for encoded in (path.encode("utf-8"), path.encode("utf-16-le")):
                self.expect(encoded not in data, f"{name} holds the build path {path}")
        return strings.get("CompanyName")

    def check_under_wine(self, entries):
        """Both programs as a user unzips and runs them: the usage text, exit 0, the same from
        the companion as from the program."""
        import tempfile
        expected = f"RVX Nightrun 2 - PS2 Memory card game ferrier {self.version} (Cardferry)"
        with tempfile.TemporaryDirectory(prefix="check-release-") as folder:
            outputs = {}
            for name in (EXE_NAME, COMPANION_NAME):
                (Path(folder) / name).write_bytes(entries.get(name, b""))
            for name in (EXE_NAME, COMPANION_NAME):
                # Into a file, not a pipe: the services wine starts on its first run keep a
                # pipe open long after the program has ended.
                report = Path(folder) / f"{name}.txt"
                with open(report, "wb") as out:
                    usage = subprocess.run(["wine", str(Path(folder) / name), "--help"],
                                           stdout=out, stderr=subprocess.DEVNULL, timeout=120)
                outputs[name] = report.read_bytes()
                first = outputs[name].decode("utf-8", "replace").splitlines()[:1]
                self.expect(usage.returncode == 0 and first == [expected],
                            f"{name} --help says {first} (exit {usage.returncode}), not "
                            f"{expected!r}")
            self.expect(outputs[COMPANION_NAME] == outputs[EXE_NAME],
                        f"{COMPANION_NAME} --help does not print what {EXE_NAME} --help prints")

    def load_yaml(self, name):
        import yaml  # python3-yaml (scripts/install-deps.sh)
        path = self.dist / "manifests" / "winget" / name
        if not self.expect(path.is_file(), f"there is no winget manifest {name}"):
            return {}
        try:
            return yaml.safe_load(path.read_text(encoding="utf-8")) or {}
        except yaml.YAMLError as error:
            self.failures.append(f"{name} is not YAML: {error}")
            return {}

    def check_winget(self, zip_sha, entries, companies):
        manifests = {
            "version": self.load_yaml(f"{PACKAGE_IDENTIFIER}.yaml"),
            "installer": self.load_yaml(f"{PACKAGE_IDENTIFIER}.installer.yaml"),
            "defaultLocale": self.load_yaml(f"{PACKAGE_IDENTIFIER}.locale.en-US.yaml"),
        }
        for kind, manifest in manifests.items():
            missing = [key for key in WINGET_REQUIRED[kind] if key not in manifest]
            unknown = sorted(set(manifest) - WINGET_ALLOWED[kind])
            self.expect(not missing, f"the winget {kind} manifest lacks {missing}")
            self.expect(not unknown, f"the winget {kind} manifest has unknown fields {unknown}")
            self.expect(manifest.get("ManifestType") == kind,
                        f"the winget {kind} manifest says ManifestType "
                        f"{manifest.get('ManifestType')!r}")
            self.expect(manifest.get("ManifestVersion") == WINGET_SCHEMA,
                        f"the winget {kind} manifest follows schema "
                        f"{manifest.get('ManifestVersion')!r}, not {WINGET_SCHEMA}")
            identifier = manifest.get("PackageIdentifier")
            self.expect(identifier == PACKAGE_IDENTIFIER and isinstance(identifier, str)
                        and IDENTIFIER_PATTERN.match(identifier),
                        f"the winget {kind} manifest names the package {identifier!r}")
            version = manifest.get("PackageVersion")
            self.expect(isinstance(version, str) and version == self.version
                        and VERSION_PATTERN.match(version),
                        f"the winget {kind} manifest has the version {version!r}, not the text "
                        f"{self.version!r}")
        locale = manifests["defaultLocale"]
        self.expect(manifests["version"].get("DefaultLocale") == locale.get("PackageLocale")
                    == "en-US", "the winget manifests disagree on the default locale")
        self.expect(locale.get("License") == "MIT", "the winget manifest's license is not MIT")
        for key, (low, high) in TEXT_LENGTHS.items():
            text = locale.get(key)
            self.expect(isinstance(text, str) and low <= len(text) <= high,
                        f"the winget {key} {text!r} is not a text of {low} to {high} characters")
        for key in ("PackageUrl", "PublisherUrl", "LicenseUrl"):
            self.expect(key in locale and URL_PATTERN.match(str(locale[key])),
                        f"the winget {key} {locale.get(key)!r} is no address")
        for name, company in companies.items():
            self.expect(company == locale.get("Publisher"),
                        f"the winget Publisher {locale.get('Publisher')!r} is not {name}'s "
                        f"company {company!r}")
        notes = changelog_notes(self.checkout, self.version)
        self.expect(notes is not None and locale.get("ReleaseNotes") == notes,
                    f"the winget ReleaseNotes are not the notes of {self.version} in "
                    f"CHANGELOG.md")
        # The notes tell what ships: every command of the program's command line at least. A
        # trial of the work in progress ships the changes noted under [Unreleased] too, which
        # the version's notes cannot name yet: a command that the version's notes do not know
        # is named there instead.
        shown = str(locale.get("ReleaseNotes", ""))
        version_notes = notes or ""
        unreleased = changelog_notes(self.checkout, "Unreleased") or ""
        commands = console_commands(self.checkout)
        self.expect(len(commands) >= 5, f"the program's commands are not found: {commands}")
        for command in commands:
            named = f"`{command}`"
            if named in version_notes or not unreleased:
                self.expect(named in shown,
                            f"the winget ReleaseNotes do not name the command {command}")
            else:
                self.expect(named in unreleased,
                            f"neither the winget ReleaseNotes nor the changes under [Unreleased] "
                            f"name the command {command}")
        for key in ("ShortDescription", "Description"):
            self.check_kinds(f"the winget {key}", locale.get(key))

        installer = manifests["installer"]
        self.expect(installer.get("InstallerType") == "zip", "the winget installer is not a zip")
        self.expect(installer.get("NestedInstallerType") == "portable",
                    "the winget installer's nested type is not portable")
        nested = installer.get("NestedInstallerFiles")
        self.expect(nested == [{"RelativeFilePath": WINGET_COMPANION_NAME,
                                "PortableCommandAlias": "cardferry"}],
                    f"the winget nested files are {nested}, not the console companion as the "
                    f"command cardferry")
        for item in nested or []:
            path = item.get("RelativeFilePath") if isinstance(item, dict) else None
            self.expect(path in entries, f"the winget nested file {item} is not in the zip")
            # winget's validation takes no other file type for a nested portable file.
            self.expect(isinstance(path, str) and path.lower().endswith(".exe"),
                        f"the winget nested file {path!r} is not an .exe")
            self.expect(path not in entries or entries.get(path) == entries.get(COMPANION_NAME),
                        f"the winget command {path!r} is not the console companion")
        release_date = installer.get("ReleaseDate")
        expected_date = datetime.datetime.fromtimestamp(self.epoch, datetime.timezone.utc).date()
        self.expect(release_date == expected_date,
                    f"the winget release date is {release_date}, not the commit's {expected_date}")
        installers = installer.get("Installers") or []
        url = None
        if self.expect(len(installers) == 1, f"the winget manifest has {len(installers)} installers"):
            entry = installers[0]
            missing = [key for key in INSTALLER_REQUIRED if key not in entry]
            self.expect(not missing, f"the winget installer lacks {missing}")
            self.expect(entry.get("Architecture") == "x64", "the winget installer is not x64")
            sha = str(entry.get("InstallerSha256", ""))
            self.expect(SHA256_PATTERN.match(sha) and sha.lower() == zip_sha,
                        f"the winget InstallerSha256 {sha} is not the zip's {zip_sha}")
            url = entry.get("InstallerUrl")
            self.check_url("winget", url)
        if isinstance(url, str):
            self.expect(locale.get("LicenseUrl") == url.rsplit("/", 1)[0] + "/LICENSE.txt",
                        f"the winget LicenseUrl {locale.get('LicenseUrl')!r} is not the "
                        f"LICENSE.txt published beside the zip")
        return url

    def check_kinds(self, what, text):
        missing = [kind for kind in CARD_KINDS + SAVE_FILE_KINDS
                   if not isinstance(text, str) or kind not in text]
        self.expect(not missing, f"{what} does not name {missing}")

    def check_url(self, who, url):
        base = os.environ.get("RELEASE_BASE_URL")
        ok = isinstance(url, str) and URL_PATTERN.match(url) and url.endswith("/" + self.zip_name)
        if base is not None:
            ok = ok and url == (base if base.endswith("/") else base + "/") + self.zip_name
        self.expect(ok, f"the {who} download address {url!r} is not the release's address of "
                        f"{self.zip_name}")

    def check_scoop(self, zip_sha, entries, winget_url):
        path = self.dist / "manifests" / "scoop" / "cardferry.json"
        if not self.expect(path.is_file(), "there is no scoop manifest"):
            return
        try:
            manifest = json.loads(path.read_text(encoding="utf-8"))
        except json.JSONDecodeError as error:
            self.failures.append(f"the scoop manifest is not JSON: {error}")
            return
        self.scoop = manifest
        self.expect(sorted(set(manifest) - {"##"}) == sorted(SCOOP_FIELDS),
                    f"the scoop manifest has the fields {sorted(manifest)}")
        self.expect(manifest.get("version") == self.version,
                    f"the scoop version is {manifest.get('version')!r}, not {self.version!r}")
        self.expect(isinstance(manifest.get("description"), str) and manifest["description"],
                    "the scoop manifest has no description")
        self.check_kinds("the scoop description", manifest.get("description"))
        self.expect(URL_PATTERN.match(str(manifest.get("homepage"))), "the scoop homepage is no address")
        self.expect(manifest.get("license") == "MIT", "the scoop license is not MIT")
        download = (manifest.get("architecture") or {}).get("64bit") or {}
        self.expect(download.get("hash") == zip_sha,
                    f"the scoop hash {download.get('hash')} is not the zip's {zip_sha}")
        self.check_url("scoop", download.get("url"))
        self.expect(download.get("url") == winget_url, "scoop and winget download different files")
        self.expect(manifest.get("bin") == COMPANION_NAME and COMPANION_NAME in entries,
                    f"the scoop bin is {manifest.get('bin')!r}, not the console companion")
        shortcuts = manifest.get("shortcuts")
        self.expect(shortcuts == [[EXE_NAME, "Cardferry"]],
                    f"the scoop shortcuts are {shortcuts}, not the window's")
        # checkver finds a version in the zip's name; autoupdate makes this release's address
        # and its sums' address back from the version.
        checkver = manifest.get("checkver") or {}
        regex = checkver.get("regex") if isinstance(checkver, dict) else None
        try:
            found = re.search(regex, self.zip_name) if isinstance(regex, str) else None
        except re.error:
            found = None
        self.expect(isinstance(checkver, dict) and URL_PATTERN.match(str(checkver.get("url")))
                    and found is not None and found.group(1) == self.version,
                    f"the scoop checkver {checkver} does not find the version in {self.zip_name}")
        update = ((manifest.get("autoupdate") or {}).get("architecture") or {}).get("64bit") or {}
        template = str(update.get("url"))
        self.expect(template.replace("$version", self.version) == download.get("url")
                    and "$version" in template,
                    f"the scoop autoupdate address {template!r} does not give "
                    f"{download.get('url')!r} for version {self.version}")
        hash_url = str((update.get("hash") or {}).get("url"))
        base = str(download.get("url")).rsplit("/", 1)[0]
        self.expect(hash_url.replace("$baseurl", base) == base + "/SHA256SUMS",
                    f"the scoop autoupdate takes its hash from {hash_url!r}, not the release's "
                    f"SHA256SUMS")

    def check_placeholder_warnings(self, url):
        """A release made with a placeholder address says so in every manifest; one made with
        real addresses carries no such warning."""
        placeholder = isinstance(url, str) and PLACEHOLDER_HOST.match(url) is not None
        texts = {}
        for name in (f"{PACKAGE_IDENTIFIER}.yaml", f"{PACKAGE_IDENTIFIER}.installer.yaml",
                     f"{PACKAGE_IDENTIFIER}.locale.en-US.yaml"):
            path = self.dist / "manifests" / "winget" / name
            if path.is_file():
                texts[name] = "\n".join(line for line in path.read_text(encoding="utf-8")
                                        .splitlines() if line.startswith("#"))
        texts["cardferry.json"] = str(getattr(self, "scoop", {}).get("##", ""))
        for name, comments in texts.items():
            warned = "placeholder" in comments and "RELEASE_BASE_URL" in comments
            if placeholder:
                self.expect(warned, f"{name} does not warn that the download address is the "
                                    f"placeholder")
            else:
                self.expect("placeholder" not in comments,
                            f"{name} warns of a placeholder in a release with real addresses")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dist", default=str(ROOT / "dist"))
    parser.add_argument("--built", default=None, help="the program as the build left it")
    parser.add_argument("--wine", action="store_true", help="run the program's --help under wine")
    args = parser.parse_args()
    checker = Checker(args.dist, ROOT, args.built, args.wine)
    failures = checker.run()
    for failure in failures:
        print(f"check_release: {failure}")
    if failures:
        print(f"check_release: {len(failures)} problems in {args.dist}")
        return 1
    print(f"check_release: {checker.zip_name}, its two programs, SHA256SUMS and the winget and scoop "
          f"manifests agree, all at version {checker.version}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
