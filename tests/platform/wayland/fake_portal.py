'''A fake desktop portal with global shortcuts, for python3-dbusmock.

Serves org.freedesktop.portal.GlobalShortcuts on the session bus as a desktop's portal does: a
session per CreateSession, shortcuts bound by BindShortcuts, answers through Request objects'
Response signals (sent after the method's reply, as real portals do), Activated broadcast for a
session's shortcut. A test steers it through these parameters (JSON, `-p`):

  registry: false        no org.freedesktop.host.portal.Registry (older portals); when present,
                         every other call fails until the caller has registered an app id
  global_shortcuts: false the portal offers no global shortcuts (GNOME up to 47, wlroots)
  refuse: true           BindShortcuts answers "cancelled by the user"
  bound_trigger: "F5"    BindShortcuts binds this trigger instead of the one asked for
  kde_5_27: true         the KDE Plasma 5.27 way, as xdg-desktop-portal-kde 5.27.5 does it: the
                         "shortcuts" option of CreateSession binds and the answer lists them;
                         BindShortcuts binds nothing and answers success with the session's
                         old list (the real one opens the desktop's shortcut settings); the
                         shortcuts are kept per session token, so a later session with the same
                         token still has (and still activates) every shortcut bound before
  never_answer: [..]     these methods (CreateSession, BindShortcuts, ListShortcuts) reply but
                         never answer
  slow: {method: ms}     these methods answer after so many milliseconds (20 otherwise); for
                         Close, the method's reply comes so late, and a session made meanwhile
                         under the same name is dead at once (no Activated) and ends with the
                         reply, without a word, as with xdg-desktop-portal, which takes its
                         desktop's late word that the old session closed for the new one

and these calls on org.freedesktop.DBus.Mock: Press(shortcut_id) activates a shortcut in every
session that bound it; Activate(session, shortcut_id) sends Activated for any session path;
Freeze() makes the portal reply to calls but never answer them; Sessions() lists the sessions.
A session ends with its Close method, as the real portal's do.
'''

import dbus
from gi.repository import GLib

from dbusmock import MOCK_IFACE

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.GlobalShortcuts'
SYSTEM_BUS = False

REGISTRY_IFACE = 'org.freedesktop.host.portal.Registry'
REQUEST_IFACE = 'org.freedesktop.portal.Request'
SESSION_IFACE = 'org.freedesktop.portal.Session'


def load(mock, parameters):
    mock.fake = {
        'registry': parameters.get('registry', True),
        'refuse': parameters.get('refuse', False),
        'bound_trigger': parameters.get('bound_trigger', ''),
        'kde_5_27': parameters.get('kde_5_27', False),
        'never_answer': set(parameters.get('never_answer', [])),
        'slow': parameters.get('slow', {}),
        'frozen': False,
        'components': {},  # KDE: session token -> {shortcut id: trigger}, kept across sessions
        'registered': set(),  # senders that registered an app id
        'sessions': {},  # session path -> {shortcut id: trigger description}
        'closing': set(),  # sessions whose Close has not replied yet
        'doomed': {},  # session path -> a session made while one of its name was closing
    }
    if parameters.get('global_shortcuts', True):
        mock.AddProperties(MAIN_IFACE, dbus.Dictionary({'version': dbus.UInt32(1)}, signature='sv'))


def _element(sender):
    return sender[1:].replace('.', '_')


def _check_caller(self, sender):
    if 'version' not in self.props.get(MAIN_IFACE, {}):
        raise dbus.exceptions.DBusException('no global shortcuts here',
                                            name='org.freedesktop.DBus.Error.UnknownMethod')
    if self.fake['registry'] and sender not in self.fake['registered']:
        raise dbus.exceptions.DBusException('register an app id first',
                                            name='org.freedesktop.portal.Error.NotAllowed')


def _respond(self, sender, token, response, results, method=''):
    '''Answers a request with its Response signal, once the method's reply has gone.'''
    path = f'{MAIN_OBJ}/request/{_element(sender)}/{token}'
    if self.fake['frozen'] or method in self.fake['never_answer']:
        return dbus.ObjectPath(path)

    def send():
        self.EmitSignalDetailed(REQUEST_IFACE, 'Response', 'ua{sv}',
                                [dbus.UInt32(response), dbus.Dictionary(results, signature='sv')],
                                {'path': path})
        return False

    GLib.timeout_add(int(self.fake['slow'].get(method, 20)), send)
    return dbus.ObjectPath(path)


def _shortcut_list(shortcuts):
    return dbus.Array([dbus.Struct((dbus.String(sid), dbus.Dictionary(
        {'description': dbus.String('一键操作'), 'trigger_description': dbus.String(trigger)},
        signature='sv'))) for sid, trigger in shortcuts.items()], signature='(sa{sv})')


def _bind(self, session, shortcuts):
    for sid, properties in shortcuts:
        trigger = self.fake['bound_trigger'] or str(properties.get('preferred_trigger', ''))
        self.fake['sessions'][session][str(sid)] = trigger


@dbus.service.method(REGISTRY_IFACE, in_signature='sa{sv}', out_signature='',
                     sender_keyword='sender')
def Register(self, app_id, _options, sender=None):
    if not self.fake['registry']:
        raise dbus.exceptions.DBusException('no registry here',
                                            name='org.freedesktop.DBus.Error.UnknownInterface')
    if not app_id:
        raise dbus.exceptions.DBusException('empty app id',
                                            name='org.freedesktop.portal.Error.InvalidArgument')
    self.fake['registered'].add(sender)


class _Session(dbus.service.Object):
    '''A session; its Close replies once the session is gone.'''

    # dbusmock looks a method up in these first, and then as dbus-python does.
    methods = {}
    interface = SESSION_IFACE

    def __init__(self, mock, path):
        super().__init__(mock.connection, path)
        self.mock = mock
        self.path = path

    @dbus.service.method(SESSION_IFACE, in_signature='', out_signature='',
                         async_callbacks=('reply', 'error'))
    def Close(self, reply, error):  # pylint: disable=unused-argument
        fake = self.mock.fake
        fake['sessions'].pop(self.path, None)
        self.remove_from_connection()
        if 'Close' not in fake['slow']:
            reply()
            return
        fake['closing'].add(self.path)

        def closed():
            fake['closing'].discard(self.path)
            doomed = fake['doomed'].pop(self.path, None)
            if doomed is not None:
                fake['sessions'].pop(self.path, None)
                doomed.remove_from_connection()
            reply()
            return False

        GLib.timeout_add(int(fake['slow']['Close']), closed)


@dbus.service.method(MAIN_IFACE, in_signature='a{sv}', out_signature='o', sender_keyword='sender')
def CreateSession(self, options, sender=None):
    _check_caller(self, sender)
    token = str(options['session_handle_token'])
    session = f'{MAIN_OBJ}/session/{_element(sender)}/{token}'
    if session in self.fake['sessions']:
        raise dbus.exceptions.DBusException('session exists',
                                            name='org.freedesktop.portal.Error.Failed')
    session_object = _Session(self, session)
    if session in self.fake['closing']:
        self.fake['doomed'][session] = session_object
    self.fake['sessions'][session] = {}
    # The handle comes back as a string, as xdg-desktop-portal sends it.
    results = {'session_handle': dbus.String(session)}
    if self.fake['kde_5_27']:
        component = self.fake['components'].setdefault(token, {})
        self.fake['sessions'][session] = component
        if 'shortcuts' in options:
            _bind(self, session, options['shortcuts'])
            results['shortcuts'] = _shortcut_list(component)
    return _respond(self, sender, options['handle_token'], 0, results, 'CreateSession')


@dbus.service.method(MAIN_IFACE, in_signature='oa(sa{sv})sa{sv}', out_signature='o',
                     sender_keyword='sender')
def BindShortcuts(self, session, shortcuts, _parent_window, options, sender=None):
    _check_caller(self, sender)
    session = str(session)
    if session not in self.fake['sessions']:
        raise dbus.exceptions.DBusException('no such session',
                                            name='org.freedesktop.portal.Error.NotFound')
    token = options['handle_token']
    if self.fake['kde_5_27']:
        return _respond(self, sender, token, 0,
                        {'shortcuts': _shortcut_list(self.fake['sessions'][session])},
                        'BindShortcuts')
    if self.fake['refuse']:
        return _respond(self, sender, token, 1, {}, 'BindShortcuts')
    # A new binding replaces the session's shortcuts.
    self.fake['sessions'][session] = {}
    _bind(self, session, shortcuts)
    return _respond(self, sender, token, 0,
                    {'shortcuts': _shortcut_list(self.fake['sessions'][session])},
                    'BindShortcuts')


@dbus.service.method(MAIN_IFACE, in_signature='oa{sv}', out_signature='o',
                     sender_keyword='sender')
def ListShortcuts(self, session, options, sender=None):
    _check_caller(self, sender)
    shortcuts = self.fake['sessions'].get(str(session), {})
    return _respond(self, sender, options['handle_token'], 0,
                    {'shortcuts': _shortcut_list(shortcuts)}, 'ListShortcuts')


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='u')
def Press(self, shortcut_id):
    '''Activates the shortcut in every session that bound it; returns how many.'''
    count = 0
    for session, shortcuts in self.fake['sessions'].items():
        if shortcut_id in shortcuts and session not in self.fake['doomed']:
            Activate(self, session, shortcut_id)
            count += 1
    return dbus.UInt32(count)


@dbus.service.method(MOCK_IFACE, in_signature='os', out_signature='')
def Activate(self, session, shortcut_id):
    '''Sends Activated, broadcast as the portal sends it, for any session path.'''
    for name in ('Activated', 'Deactivated'):
        self.EmitSignal(MAIN_IFACE, name, 'osta{sv}',
                        [dbus.ObjectPath(session), dbus.String(shortcut_id), dbus.UInt64(0),
                         dbus.Dictionary({}, signature='sv')])


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='a{sa{ss}}')
def Sessions(self):
    '''Every session and its shortcuts with their triggers.'''
    return dbus.Dictionary({s: dbus.Dictionary(shortcuts, signature='ss')
                            for s, shortcuts in self.fake['sessions'].items()},
                           signature='sa{ss}')


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def Freeze(self):
    '''From now on, calls get their reply but their requests no answer.'''
    self.fake['frozen'] = True
