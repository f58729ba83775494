function outdir = build_mex(outdir)
%BUILD_MEX Compile the MEX plug-ins: heapify, popmin, heappush, the queues'.
%   BUILD_MEX compiles the in-place commands heapify, popmin and heappush,
%   and pairqueue_backend and idqueue_backend, the storage of the classes
%   pairqueue and idqueue, from the project's sources (the folders core,
%   mex and queues beside the one of this file, and their list,
%   manifest.txt, beside those) into the folder
%   build/mex-plugins of the project, and copies the help files
%   (heapify.m, popmin.m, heappush.m, Contents.m) beside the plug-ins, and
%   each class into its class folder there, @pairqueue and @idqueue: the
%   class file, its methods (pop.m, ...), which call its backend, and the
%   helpers the classes share in private/. The help of the class files is
%   written in the format MATLAB's help shows.
%   BUILD_MEX(OUTDIR) builds into OUTDIR instead, making it if needed.
%   D = BUILD_MEX(...) returns the full path of the folder.
%
%   It runs in MATLAB, which gives the plug-ins the extension that mexext
%   names, and in GNU Octave, whose mex makes .mex files for Octave's MEX
%   host. A failed compilation is an error. On a Mac, MATLAB's mex makes
%   .mexmaci64 files (Intel) or .mexmaca64 files (Apple silicon); on a
%   32-bit Mac (.mexmaci) each plug-in also gets the mexVersion export
%   that host asks for.
%
%   Then add the folder to the path. In Octave, neither load the pairheap
%   package nor keep build/oct on the path at the same time: its .oct
%   commands take the same names, and in one folder an .oct file wins over
%   a .mex file.
%
%   Example:
%       d = build_mex(fullfile(tempdir, 'pairheap-mex'));
%       addpath(d)
%       x = [5;3;1;4];  y = [1;2;3;4];
%       heapify(x, y)                    % now x = [1;3;5;4], y = [3;2;1;4]
%       [n, key, value] = popmin(4, x, y) % n = 3, key = 1, value = 3
%
%   See also MEX, ADDPATH, HEAPIFY, POPMIN, HEAPPUSH.

root = fileparts(fileparts(mfilename('fullpath')));
if nargin < 1 || isempty(outdir)
  outdir = fullfile(root, 'build', 'mex-plugins');
end
if isstring(outdir)
  outdir = char(outdir);
end
if ~ischar(outdir) || size(outdir, 1) ~= 1
  error('build_mex: OUTDIR must be a folder name.');
end

% The commands, the sources and the classes: the project's one list of
% them, manifest.txt, where ENTRIES(KEY) reads the values of KEY.
manifest = fullfile(root, 'manifest.txt');
if ~exist(manifest, 'file')
  error('build_mex: missing %s', manifest);
end
listed = fileread(manifest);
entries = @(key) regexp(listed, ['(?<=^' key ' )[^\r\n]*'], 'match', ...
                        'lineanchors');
% Each plug-in: its gateway, the shared argument checks, the heap core;
% paths from the project's root; the definitions it is compiled with.
commands = entries('command');
plugins = cell(numel(commands), 3);
for k = 1:numel(commands)
  plugins(k, :) = {commands{k}, [{['mex/mex_' commands{k} '.cc']}, ...
                                 entries('checks'), entries('core')], {}};
end
% A backend per queue class, each holding the queues of its class and
% compiled from the store's shared sources and its class's own alone.
classes = entries('class');
store = [{'queues/mex/backend.cc'}, entries('store')];
for k = 1:numel(classes)
  plugins(end + 1, :) = {[classes{k} '_backend'], ...
                         [store, entries(['store_' classes{k}]), ...
                          entries('core')], ...
                         {['-DQUEUES_CLASS=' classes{k}]}};
end
% The 32-bit Mac host also asks every plug-in for mexVersion (Octave's
% mexext gives 'mex').
if strcmp(mexext(), 'mexmaci')
  for k = 1:size(plugins, 1)
    plugins{k, 2}{end + 1} = 'mex/mex_version.cc';
  end
end
% The sources include each other by bare name.
includes = strcat('-I', fullfile(root, {'core', 'jump', 'mex', 'queues', ...
                                         fullfile('queues', 'mex')}));
% Each plug-in exports its entry alone (mex/mex_entry.h marks it): in a
% host that loads plug-ins into one global symbol space, a plug-in's calls
% into the store or the core would otherwise bind to another's copy.  A
% Windows module exports only its entry anyway.
hidden = '';
if ~ispc()
  hidden = '-fvisibility=hidden -fvisibility-inlines-hidden';
end
% The help files: each command's written from its source in mex/help, which
% keeps the paragraphs they share once (private/joined_help.m).
helpfiles = fullfile(root, 'mex', 'help', ...
                     [strcat(commands, '.m.in'), {'Contents.m'}]);
% The class folders as MATLAB takes them: the methods are m-files over the
% class's backend, which holds its queues.  They are those the class file
% declares without a body (the manifest's pattern).  Beside them, in private/, the helpers of
% queues/private, which the classes share.
classfiles = cell(1, numel(classes));
declaration = entries('compiled_method');
for k = 1:numel(classes)
  classdir_src = fullfile(root, 'queues', ['@' classes{k}]);
  declared = regexp(fileread(fullfile(classdir_src, [classes{k} '.m'])), ...
                    declaration{1}, 'tokens', 'lineanchors');
  classfiles{k} = fullfile(classdir_src, ...
                           [{[classes{k} '.m']}, strcat(cellfun(@(t) t{1}, declared, ...
                                                       'UniformOutput', false), ...
                                               '.m')]);
end
shared = dir(fullfile(root, 'queues', 'private', '*.m'));
sharedfiles = fullfile(root, 'queues', 'private', {shared.name});

% Check the whole set before anything is written.
for k = 1:size(plugins, 1)
  for f = plugins{k, 2}
    if ~exist(fullfile(root, f{1}), 'file')
      error('build_mex: missing source %s', fullfile(root, f{1}));
    end
  end
end
for f = helpfiles
  if ~exist(f{1}, 'file')
    error('build_mex: missing help file %s', f{1});
  end
  joined_help(f{1});             % the paragraphs it names are there
end
for f = [classfiles{:}, sharedfiles]
  if ~exist(f{1}, 'file')
    error('build_mex: missing class file %s', f{1});
  end
end

isoctave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
if isoctave
  outdir = tilde_expand(outdir);
end
make_folder(outdir);
outdir = absolute_folder(outdir);

% A plug-in already loaded from OUTDIR would keep running its old code.
clear(plugins{:, 1});

for k = 1:size(plugins, 1)
  name = plugins{k, 1};
  sources = fullfile(root, plugins{k, 2});
  flags = [includes, plugins{k, 3}];
  if isoctave
    octave_mex(outdir, flags, hidden, name, sources);
  else
    if ~isempty(hidden)
      flags{end + 1} = ['CXXFLAGS=$CXXFLAGS ' hidden];
    end
    % Each name is an argument of its own, which mex quotes: spaces in the
    % folders are safe.
    mex(flags{:}, '-outdir', outdir, '-output', name, sources{:});
  end
end

% An earlier build_mex put the class file beside the plug-ins, where it
% would compete with the class folder.
if exist(fullfile(outdir, 'pairqueue.m'), 'file') == 2
  delete(fullfile(outdir, 'pairqueue.m'));
end
for f = helpfiles
  [~, base, ext] = fileparts(f{1});
  if ~strcmp(ext, '.in')
    base = [base ext];
  end
  joined_help(f{1}, fullfile(outdir, base));
end
for k = 1:numel(classes)
  classdir = fullfile(outdir, ['@' classes{k}]);
  make_folder(fullfile(classdir, 'private'));
  % Their help is texinfo, which MATLAB would show raw: each copy carries
  % it in MATLAB's format (private/matlab_help.m).
  for f = classfiles{k}
    [~, base] = fileparts(f{1});
    matlab_help(f{1}, fullfile(classdir, [base '.m']));
  end
  copy_files(sharedfiles, fullfile(classdir, 'private'));
end

if nargout == 0
  fprintf(['build_mex: %s and the classes %s (in %s) are in %s; ' ...
           'addpath that folder.\n'], strjoin(commands, ', '), ...
          strjoin(classes, ' and '), strjoin(strcat('@', classes), ', '), ...
          outdir);
  clear('outdir');
end


function make_folder(d)
if ~exist(d, 'dir')
  [ok, msg] = mkdir(d);
  if ~ok
    error('build_mex: cannot make %s: %s', d, msg);
  end
end


function copy_files(files, folder)
for f = files
  [ok, msg] = copyfile(f{1}, folder);
  if ~ok
    error('build_mex: cannot copy %s: %s', f{1}, msg);
  end
end


function d = absolute_folder(d)
% The folder's full name, found without a cd: a cd would drop relative
% entries of the caller's path in Octave.
if ~is_absolute(d)
  d = fullfile(pwd, d);
end


function yes = is_absolute(d)
yes = strncmp(d, '/', 1) || strncmp(d, '\', 1) || ...
      ~isempty(regexp(d, '^[A-Za-z]:[\\/]', 'once'));


function octave_mex(outdir, flags, hidden, name, sources)
% Builds OUTDIR/NAME.mex with Octave's mex, which quotes the sources and
% -I (FLAGS) but neither the output nor the objects it makes in the temporary
% folder: a space in either breaks the link.  The compiler flags HIDDEN
% reach mkoctfile through its CXXFLAGS, after its own.  So everything is made inside
% OUTDIR under bare names (objects with -c, then the link), with OUTDIR as
% the current folder for the while.  A cd drops the caller's relative path
% entries in Octave, so absolute ones stand in for them until the caller's
% folder and path are restored, also after a failed build.
here = pwd;
saved = path;
entries = strsplit(saved, pathsep);
for k = 1:numel(entries)
  if ~strcmp(entries{k}, '.') && ~is_absolute(entries{k})
    entries{k} = fullfile(here, entries{k});
  end
end
objects = cell(size(sources));
for k = 1:numel(sources)
  [~, base] = fileparts(sources{k});
  objects{k} = [name '-' base '.o'];
end
cxxflags = getenv('CXXFLAGS');
path(strjoin(entries, pathsep));
restore = onCleanup(@() leave_outdir(here, saved, outdir, objects, ...
                                     cxxflags));
setenv('CXXFLAGS', [strtrim(mkoctfile('-p', 'CXXFLAGS')) ' ' hidden]);
cd(outdir);
for k = 1:numel(sources)
  mex('-c', flags{:}, sources{k}, '-o', objects{k});
end
% -o without an extension gives NAME.mex.
mex('-o', name, objects{:});


function leave_outdir(here, saved, outdir, objects, cxxflags)
if isempty(cxxflags)
  unsetenv('CXXFLAGS');
else
  setenv('CXXFLAGS', cxxflags);
end
for k = 1:numel(objects)
  f = fullfile(outdir, objects{k});
  if exist(f, 'file')
    delete(f);
  end
end
cd(here);
path(saved);
