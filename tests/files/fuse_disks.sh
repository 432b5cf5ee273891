#!/usr/bin/env bash
# Sourced by the tests that write on the disks a game lives on: small disk images of each kind,
# mounted in a folder of their own, as root. unmount_disks unmounts them all and removes the
# images; the sourcing script calls it when it ends.

disk_images=$(mktemp -d)
# How large each disk is; a sourcing script that writes more sets it before it mounts one.
disk_size=64M
disk_mounts=()
disk_loops=()

unmount_disks() {
  local m
  for m in "${disk_mounts[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  for m in "${disk_loops[@]}"; do losetup -d "$m" 2>/dev/null || true; done
  rm -rf "$disk_images"
}

# mount_disk KIND DIR: a small disk of that kind mounted at DIR: tmpfs; NTFS through ntfs-3g
# (ntfs), with its permissions (ntfs-permissions) or with named streams shown as file:stream
# (ntfs-streams); exFAT through exfat-fuse (exfat); FAT32 through fusefat (fat32). Fails where
# it does not mount.
mount_disk() {
  local kind=$1 dir=$2 image=$disk_images/$1.img
  mkdir -p "$dir"
  case $kind in
    tmpfs) mount -t tmpfs -o size=64M tmpfs "$dir" ;;
    ntfs | ntfs-permissions | ntfs-streams)
      command -v mkntfs >/dev/null && command -v ntfs-3g >/dev/null || return 1
      truncate -s "$disk_size" "$image" && mkntfs -q -F -f "$image" >/dev/null 2>&1 || return 1
      local options=()
      [[ $kind == ntfs-permissions ]] && options=(-o permissions)
      [[ $kind == ntfs-streams ]] && options=(-o streams_interface=windows)
      ntfs-3g "${options[@]}" "$image" "$dir" 2>/dev/null || return 1 ;;
    exfat)
      command -v mkfs.exfat >/dev/null && command -v mount.exfat-fuse >/dev/null || return 1
      truncate -s "$disk_size" "$image" && mkfs.exfat "$image" >/dev/null 2>&1 || return 1
      local loop
      loop=$(losetup -f --show "$image" 2>/dev/null) || return 1
      disk_loops+=("$loop")
      mount.exfat-fuse "$loop" "$dir" >/dev/null 2>&1 || return 1 ;;
    fat32)
      command -v mkfs.vfat >/dev/null && command -v fusefat >/dev/null || return 1
      truncate -s "$disk_size" "$image" && mkfs.vfat -F 32 "$image" >/dev/null 2>&1 || return 1
      # One thread: fusefat's own threads deadlocked under a few writers at once.
      fusefat -s -o rw+ "$image" "$dir" >/dev/null 2>&1 || return 1 ;;
  esac
  disk_mounts+=("$dir")
  # Never write into a folder that is not the disk just mounted.
  findmnt "$dir" >/dev/null
}
